/*
 * Puts the page away through removePageElements, as the back button does.
 */
#include "screens/business/PageCloseButton.h"

#include "screens/business/PurchasePage.h"

namespace game {

void PageCloseButton::putPanelAway() {
  removePageElements(world());
}

}  // namespace game
