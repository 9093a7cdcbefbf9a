#include "screens/main/ExitYesButton.h"

#include "core/SaveGame.h"
#include "screens/main/ExitDialog.h"

namespace game {

void ExitYesButton::act() {
  closeExitDialog(world());  // the save is the game as it would go on, without the question
  // Complete before the game ends; a failed save keeps the game going, with its notice.
  if (saveBeforeQuitting(world())) world().device().requestQuit();
}

}  // namespace game
