/*
 * Sets the dimming's picture and depth; closeAllPanels removes it by kind.
 */
#include "core/PanelBackdrop.h"

#include "core/Depths.h"

namespace game {

void PanelBackdrop::onCreate() {
  sprite = "spr_backdrop";
  depth = depth::kBackdrop;
}

}  // namespace game
