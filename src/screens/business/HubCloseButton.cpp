#include "screens/business/HubCloseButton.h"

#include "core/Depths.h"
#include "core/Panels.h"
#include "core/SaveGame.h"
#include "screens/business/BusinessHub.h"

namespace game {

void styleAsPanelClose(rt::Element& e) {
  e.sprite = "spr_close_btn";
  e.depth = depth::kPanelControl;
}

void HubCloseButton::onCreate() {
  styleAsPanelClose(*this);
}

void HubCloseButton::act() {
  uncoverShop(state());
  world().destroyKind("PanelBackdrop");
  removeHubElements(world());
  playEffect("e_mbtn");
  // Closing the hub is one of the ways a running radio fever ends.
  endWhatAPanelCloseEnds(world());
  saveGame(world());
}

}  // namespace game
