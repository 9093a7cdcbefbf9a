/*
 * Replaces the purchase page with a new hub when the button acts: the page goes first, then the
 * hub creates its own backdrop and buttons.
 */
#include "screens/business/BackToHubButton.h"

#include "core/Depths.h"
#include "screens/business/BusinessHub.h"
#include "screens/business/PurchasePage.h"

namespace game {

void BackToHubButton::onCreate() {
  sprite = "spr_downbtn";
  image = normalImage = 2;
  depth = depth::kPanelControl;
}

void BackToHubButton::act() {
  putAway<PurchasePage>(world());
  world().create<BusinessHub>(BusinessHub::kX, BusinessHub::kY);
  restartEffect("e_tbtn");
}

}  // namespace game
