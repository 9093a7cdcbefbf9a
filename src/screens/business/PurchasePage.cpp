/*
 * Builds the purchase page of one category and takes it down again. Creating the panel clears the
 * hub, then puts up the close button, the back button and the list, which adds buy and paging
 * buttons as it draws. removePageElements destroys all of these by kind, together with the
 * backdrop.
 */
#include "screens/business/PurchasePage.h"

#include "core/Depths.h"
#include "core/PageTurnButton.h"
#include "core/PanelBackdrop.h"
#include "core/Panels.h"
#include "screens/business/BackToHubButton.h"
#include "screens/business/BusinessHub.h"
#include "screens/business/BusinessLayout.h"
#include "screens/business/BuyButton.h"
#include "screens/business/PageCloseButton.h"
#include "screens/business/PurchaseList.h"

namespace game {

void PurchasePage::onCreate() {
  sprite = "spr_page_panel";
  depth = depth::kPanel;
  coverShop(state());
  removeHubElements(world());
  world().create<PageCloseButton>(business::kCloseX, business::kCloseY);
  world().create<BackToHubButton>(business::kBackX, business::kBackY);
  // Without the category argument the list would fall back to Category::Menu.
  world().create<PurchaseList>(PurchaseList::kX, PurchaseList::kY, category);
}

void PurchasePage::describe(rt::Archive& a) {
  business::describeCategory(a, category);
}

void removePageElements(rt::World& w) {
  for (const char* kind : {PageCloseButton::kKind, PanelBackdrop::kKind, PurchasePage::kKind, BackToHubButton::kKind,
                           PurchaseList::kKind, BuyButton::kKind, PageTurnButton::kKind})
    w.destroyKind(kind);
}

}  // namespace game
