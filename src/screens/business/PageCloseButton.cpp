#include "screens/business/PageCloseButton.h"

#include "core/Panels.h"
#include "core/SaveGame.h"
#include "screens/business/HubCloseButton.h"
#include "screens/business/PurchasePage.h"

namespace game {

void PageCloseButton::onCreate() {
  styleAsPanelClose(*this);
}

void PageCloseButton::act() {
  uncoverShop(state());
  removePageElements(world());
  playEffect("e_mbtn");
  saveGame(world());
}

}  // namespace game
