/*
 * Runs the shared closing steps, reading closing_ even after putPanelAway has destroyed this
 * button.
 */
#include "core/PanelCloseButton.h"

#include "core/Depths.h"
#include "core/Panels.h"
#include "core/SaveGame.h"

namespace game {

void PanelCloseButton::onCreate() {
  sprite = "spr_close_btn";
  depth = depth::kPanelControl;
}

void PanelCloseButton::act() {
  uncoverShop(state());
  putPanelAway();
  if (closing_.feverEnd == FeverEnd::BeforeClick) endWhatAPanelCloseEnds(world());
  playEffect("e_mbtn");
  if (closing_.feverEnd == FeverEnd::AfterClick) endWhatAPanelCloseEnds(world());
  // Saving comes last, once the flag is cleared and the panel put away.
  if (closing_.saves) saveGame(world());
}

}  // namespace game
