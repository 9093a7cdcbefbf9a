/*
 * Lays out the hub: sets its panel sprite, then creates the backdrop and the controls.
 */
#include "screens/business/BusinessHub.h"

#include "core/Depths.h"
#include "core/PanelBackdrop.h"

namespace game {

void BusinessHub::open() {
  sprite = "spr_hub_panel";
  depth = depth::kPanel;
  world().create<PanelBackdrop>(business::kBackdropX, business::kBackdropY);
  world().create<HubCloseButton>(business::kCloseX, business::kCloseY);
  // At 280 + 150 * i, the four buttons stand at y 280, 430, 580 and 730.
  for (std::size_t i = 0; i < kCategories.size(); ++i)
    world().create<CategoryButton>(x, kFirstButtonY + kButtonSpacing * static_cast<double>(i), kCategories[i].category);
  world().create<HubBackImage>(business::kBackX, business::kBackY);
}

}  // namespace game
