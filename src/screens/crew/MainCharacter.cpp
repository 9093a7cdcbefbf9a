/*
 * Draws the owner through the blur and, on each draw, makes visible the crew members whose staff
 * item 200 + k has a level.
 */
#include "screens/crew/MainCharacter.h"

#include "core/Depths.h"
#include "screens/crew/CrewMember.h"

namespace game {

void MainCharacter::onCreate() {
  sprite = "spr_main_character";
  imageSpeed = 0.5;
  depth = depth::kCharacter;
  blur.attach();
}

void MainCharacter::onDraw(rt::Canvas& canvas) {
  for (auto* member : world().all<CrewMember>())
    if (state().meunlevel[200 + member->k] > 0) member->visible = true;
  blur.draw(*this, state(), canvas);
}

}  // namespace game
