#pragma once
// Tearing down every panel and dialog of the main screen at once.
#include "runtime/World.h"

namespace game {

// Destroys, element by element (each runs its own when-destroyed behaviour), everything
// that belongs to a panel or dialog; the backdrops first when asked. Boosters, the ending
// panel, the main screen's own figures and the flying pieces and marks are left alone,
// and no shared value is changed here.
void closeAllPanels(rt::World& w, bool withBackdrop);

}  // namespace game
