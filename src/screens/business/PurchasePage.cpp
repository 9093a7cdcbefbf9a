/*
 * Turns the hub into the page of one category. The hub is taken down with its backdrop left
 * standing, so open() creates none, and the category is handed on to the list.
 */
#include "screens/business/PurchasePage.h"

#include "core/Depths.h"
#include "screens/business/BusinessHub.h"
#include "screens/business/BusinessLayout.h"

namespace game {

void PurchasePage::open() {
  sprite = "spr_page_panel";
  depth = depth::kPanel;
  takeDown<BusinessHub>(world(), Backdrop::Stays);
  world().create<PageCloseButton>(business::kCloseX, business::kCloseY);
  world().create<BackToHubButton>(business::kBackX, business::kBackY);
  world().create<PurchaseList>(PurchaseList::kX, PurchaseList::kY, category);
}

void PurchasePage::describe(rt::Archive& a) {
  business::describeCategory(a, category);
}

}  // namespace game
