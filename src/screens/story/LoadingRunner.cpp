/*
 * Waits hidden and motionless until StartScreen makes it visible, then moves 4.4 right per step.
 */
#include "screens/story/LoadingRunner.h"

namespace game {

void LoadingRunner::onCreate() {
  sprite = "spr_loading_cha";
  imageSpeed = 0.5;
  visible = false;
  depth = -1;
}

void LoadingRunner::onStep() {
  if (!visible) return;
  x += 4.4;
  world().particles().rain(world().viewX, world().viewY, 540, 960);
}

}  // namespace game
