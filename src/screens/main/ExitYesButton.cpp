#include "screens/main/ExitYesButton.h"

#include "core/SaveFailedNotice.h"
#include "core/SaveGame.h"
#include "screens/main/ExitDialog.h"

namespace game {

void ExitYesButton::act() {
  closeExitDialog(world());  // the save is the game as it would go on, without the question
  // Complete before the game ends; a failed save the player has not seen keeps the game going.
  const bool told = saveFailureShown(world());
  if (!saveGame(world()) && !told && saveFailureShown(world())) return;
  world().device().requestQuit();
}

}  // namespace game
