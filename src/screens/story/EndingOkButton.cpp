/*
 * Closes the congratulation by destroying the panel and then the button itself, which are separate
 * elements of the world, and moves to the ending room.
 */
#include "screens/story/EndingOkButton.h"

#include "core/Depths.h"
#include "screens/story/EndingPanel.h"

namespace game {

void EndingOkButton::onCreate() {
  sprite = "spr_ending_btn";
  image = normalImage = 0;
  depth = depth::kEndingPanel - 10;
}

void EndingOkButton::act() {
  world().destroyAll<EndingPanel>();
  destroy();
  world().gotoRoom(kEndingRoom);
  playEffect("e_mbtn");
}

}  // namespace game
