#include "screens/main/InfoBookButton.h"

#include "core/Depths.h"
#include "screens/infobook/InfoBook.h"

namespace game {

void InfoBookButton::onCreate() {
  sprite = "spr_main_btn";
  image = normalImage = 1;
  depth = depth::kBarButton;
}

void InfoBookButton::onPressed() {
  silenceTapSounds();
}

void InfoBookButton::act() {
  xscale = yscale = 1;
  if (!mainScreenFree()) return;  // a panel or the quit question came first and keeps the screen
  openInfoBook(world());
  playEffect("e_mbtn");
}

}  // namespace game
