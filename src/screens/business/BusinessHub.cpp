/*
 * Opens the hub from a single element, whose onCreate covers the shop and creates the backdrop and
 * controls; removeHubElements later clears the hub by kind.
 */
#include "screens/business/BusinessHub.h"

#include "core/Depths.h"
#include "core/PanelBackdrop.h"
#include "core/Panels.h"
#include "screens/business/CategoryButton.h"
#include "screens/business/CategoryIcon.h"
#include "screens/business/HubBackImage.h"
#include "screens/business/HubCloseButton.h"

namespace game {

void BusinessHub::onCreate() {
  sprite = "spr_hub_panel";
  depth = depth::kPanel;
  coverShop(state());
  world().create<PanelBackdrop>(business::kBackdropX, business::kBackdropY);
  world().create<HubCloseButton>(business::kCloseX, business::kCloseY);
  // Centres run 280, 430, 580 and 730 for indices 0 to 3.
  for (std::size_t i = 0; i < kCategories.size(); ++i)
    world().create<CategoryButton>(x, kFirstButtonY + kButtonSpacing * static_cast<double>(i), kCategories[i].category);
  world().create<HubBackImage>(business::kBackX, business::kBackY);
}

void removeHubElements(rt::World& w) {
  // The icons are created by the category buttons, yet are removed here by their own kind.
  for (const char* kind :
       {HubCloseButton::kKind, BusinessHub::kKind, CategoryButton::kKind, CategoryIcon::kKind, HubBackImage::kKind})
    w.destroyKind(kind);
}

}  // namespace game
