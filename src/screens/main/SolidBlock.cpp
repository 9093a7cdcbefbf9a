#include "screens/main/SolidBlock.h"

#include "core/Depths.h"

namespace game {

void SolidBlock::onCreate() {
  sprite = "spr_solid";
  solid = true;
  visible = false;
}

}  // namespace game
