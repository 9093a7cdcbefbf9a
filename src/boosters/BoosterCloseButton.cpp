#include "boosters/BoosterCloseButton.h"

#include "core/Depths.h"
#include "core/Panels.h"

namespace game {

void BoosterCloseButton::onCreate() {
  sprite = "spr_close_btn";
  depth = depth::kPanelControl;
}

void BoosterCloseButton::act() {
  putAwayBoosterPanel(world(), parts());
  playEffect("e_mbtn");
  showBarButtonIdle();
  endWhatAPanelCloseEnds(world());
}

}  // namespace game
