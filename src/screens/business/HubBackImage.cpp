/*
 * Shows frame 3 of the sprite whose frame 2 the working button uses.
 */
#include "screens/business/HubBackImage.h"

#include "core/Depths.h"

namespace game {

void HubBackImage::onCreate() {
  sprite = "spr_downbtn";
  image = 3;
  depth = depth::kPanelControl;
}

}  // namespace game
