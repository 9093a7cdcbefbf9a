#pragma once
// Tearing down every panel and dialog of the main screen at once, and what every panel's
// close ends.
#include "runtime/World.h"

namespace game {

// Destroys, element by element (each runs its own when-destroyed behaviour), everything
// that belongs to a panel or dialog (Game::panelKinds); the backdrops first when asked.
// Boosters, the ending panel, the main screen's own figures and the flying pieces and
// marks are left alone, and no shared value is changed here.
void closeAllPanels(rt::World& w, bool withBackdrop);

// A panel's close button ends what Game::endedByClose names (a running radio fever), each
// by its own end.
void endWhatAPanelCloseEnds(rt::World& w);

}  // namespace game
