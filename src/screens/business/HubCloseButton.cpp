/*
 * Closing the hub also takes the backdrop, which removeHubElements leaves standing.
 */
#include "screens/business/HubCloseButton.h"

#include "core/PanelBackdrop.h"
#include "screens/business/BusinessHub.h"

namespace game {

void HubCloseButton::putPanelAway() {
  world().destroyKind(PanelBackdrop::kKind);
  removeHubElements(world());
}

}  // namespace game
