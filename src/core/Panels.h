#pragma once
// The panel flag, tearing down every panel and dialog of the main screen at once, and what
// every panel's close ends.
#include "core/GameState.h"
#include "runtime/World.h"

namespace game {

// The only writers of the panel flag (backpanonoff): while the shop is covered by a panel,
// a dialog, the fever or a story screen, the controller pays no taps and the bar buttons
// ignore presses.
inline void coverShop(GameState& s) {
  s.backpanonoff = 1;
}
inline void uncoverShop(GameState& s) {
  s.backpanonoff = 0;
}

// Destroys, element by element (each runs its own when-destroyed behaviour), everything
// that belongs to a panel or dialog (Game::panelKinds); the backdrops first when asked.
// Boosters, the ending panel, the main screen's own figures and the flying pieces and
// marks are left alone, and no shared value is changed here.
void closeAllPanels(rt::World& w, bool withBackdrop);

// Before leaving for a story room: the ad service goes along through the room change, and a
// set-up it was asked for and has not run is dropped.
void adsGoAlongDroppingSetUp(rt::World& w);

// A panel's close button ends what Game::endedByClose names (a running radio fever), each
// by its own end.
void endWhatAPanelCloseEnds(rt::World& w);

}  // namespace game
