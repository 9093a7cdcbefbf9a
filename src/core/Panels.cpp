/*
 * Tears elements down by the kind lists that Game holds, so a new panel kind must be listed there
 * to be closed with the rest.
 */
#include "core/Panels.h"

#include "core/Game.h"
#include "core/PanelBackdrop.h"

namespace game {

void closeAllPanels(rt::World& w, bool withBackdrop) {
  const Game& g = gameOf(w);
  if (withBackdrop) w.destroyKind(PanelBackdrop::kKind);
  for (const std::string& kind : g.panelKinds) w.destroyKind(kind);
}

void adsGoAlongDroppingSetUp(rt::World& w) {
  if (const auto& goAlong = gameOf(w).adsGoAlong) goAlong(w);
}

void endWhatAPanelCloseEnds(rt::World& w) {
  for (const std::string& kind : gameOf(w).endedByClose) w.destroyKind(kind);
}

}  // namespace game
