#include "screens/main/ExitYesButton.h"

#include "core/SaveGame.h"
#include "screens/main/ExitDialog.h"

namespace game {

void ExitYesButton::act() {
  closeExitDialog(world());  // the save is the game as it would go on, without the question
  saveGame(world(), true);   // complete before the game ends
  world().device().requestQuit();
}

}  // namespace game
