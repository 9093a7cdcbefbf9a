#include "core/PanelCloseButton.h"

#include "core/Depths.h"
#include "core/Panel.h"
#include "core/SaveGame.h"

namespace game {
namespace {

// Ends what Game::endedByClose names (a running radio fever), each by its own end.
void endWhatAPanelCloseEnds(rt::World& w) {
  for (const std::string& kind : gameOf(w).endedByClose) w.destroyKind(kind);
}

}  // namespace

void PanelCloseButton::onCreate() {
  sprite = "spr_close_btn";
  depth = depth::kPanelControl;
}

void PanelCloseButton::act() {
  beforePutAway();
  if (const PanelKind* panel = panelClosedBy(game(), kind()))
    putAwayPanel(world(), *panel);  // this button goes with it
  else
    destroy();
  if (closing_.feverEnd == FeverEnd::BeforeClick) endWhatAPanelCloseEnds(world());
  playEffect("e_mbtn");
  if (closing_.feverEnd == FeverEnd::AfterClick) endWhatAPanelCloseEnds(world());
  if (closing_.saves) saveGame(world());
}

}  // namespace game
