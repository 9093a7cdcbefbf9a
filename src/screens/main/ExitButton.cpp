/*
 * Gives both exit answers their shared picture and dialog depth.
 */
#include "screens/main/ExitButton.h"

#include "core/Depths.h"

namespace game {

void ExitButton::onCreate() {
  sprite = "spr_off_btn";
  image = normalImage = 0;
  depth = depth::kDialogControl;
}

}  // namespace game
