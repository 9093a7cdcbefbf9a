#include "screens/business/BusinessHub.h"

#include "core/Depths.h"

namespace game {

void BusinessHub::onCreate() {
  sprite = "spr_hub_panel";
  depth = depth::kPanel;
}

}  // namespace game
