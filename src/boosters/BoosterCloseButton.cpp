/*
 * Removes the panel's parts before the derived class's hook resets the bar button.
 */
#include "boosters/BoosterCloseButton.h"

namespace game {

void BoosterCloseButton::putPanelAway() {
  putAwayBoosterPanel(world(), parts());
  showBarButtonIdle();
}

}  // namespace game
