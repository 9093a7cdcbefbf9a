/*
 * Gives the sign its picture, animation speed and drawing depth when it is created.
 */
#include "screens/main/StandingDecoration.h"

#include "core/Depths.h"

namespace game {

void StandingDecoration::onCreate() {
  sprite = "spr_main_standard";
  imageSpeed = 0.2;
  depth = depth::kDecoration;
}

}  // namespace game
