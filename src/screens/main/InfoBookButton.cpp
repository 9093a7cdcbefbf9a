#include "screens/main/InfoBookButton.h"

#include "core/Depths.h"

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
  // The book itself comes with the info-book screens; until then the button does the rest.
  state().menu02tap = 1;
  state().menu02show = 0;
  playEffect("e_mbtn");
}

}  // namespace game
