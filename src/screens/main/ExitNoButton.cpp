/*
 * Closes the dialog before saving, so the save holds no open question.
 */
#include "screens/main/ExitNoButton.h"

#include "core/SaveGame.h"
#include "screens/main/ExitDialog.h"

namespace game {

void ExitNoButton::act() {
  closeExitDialog(world());
  saveGame(world());
}

}  // namespace game
