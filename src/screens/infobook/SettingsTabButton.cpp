/*
 * Selects the settings page through menu02tap, the shared record of the page shown, which also
 * decides whether a press counts and which picture is drawn.
 */
#include "screens/infobook/SettingsTabButton.h"

#include "screens/infobook/BookLayout.h"
#include "screens/infobook/InfoBook.h"

namespace game {

void SettingsTabButton::onCreate() {
  sprite = "spr_downbtn";
  depth = depth::kPanelControl;
  image = normalImage = 0;
}

bool SettingsTabButton::accepts() const {
  return !rt::eq(state().menu02tap, book::kSettings);
}

void SettingsTabButton::act() {
  showBookPage(*this, book::kSettings);
}

void SettingsTabButton::onDraw(rt::Canvas& canvas) {
  // Read at every draw, so the picture also follows page changes made elsewhere.
  image = normalImage = rt::eq(state().menu02tap, book::kSettings) ? 1 : 0;
  drawSelf(canvas);
}

}  // namespace game
