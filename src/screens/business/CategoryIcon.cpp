#include "screens/business/CategoryIcon.h"

#include "core/Depths.h"

namespace game {

void CategoryIcon::onCreate() {
  sprite = "spr_icon";
  depth = depth::kPanelControl - 1;  // over its button
}

}  // namespace game
