#include "core/Panels.h"

#include "core/Game.h"

namespace game {

void closeAllPanels(rt::World& w, bool withBackdrop) {
  const Game& g = gameOf(w);
  if (withBackdrop) w.destroyKind(g.backdropKind);
  for (const std::string& kind : g.panelKinds) w.destroyKind(kind);
}

void endWhatAPanelCloseEnds(rt::World& w) {
  for (const std::string& kind : gameOf(w).endedByClose) w.destroyKind(kind);
}

}  // namespace game
