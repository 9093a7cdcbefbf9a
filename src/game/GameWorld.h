#pragma once
// The game's assembly: joins the screens into one world.
#include "core/Game.h"

namespace game {

// Builds the world the game runs in: every element kind registered for the snapshot, the
// rooms in their order, the paths of the main room.
void setUpWorld(rt::World& w, Game& g);

}  // namespace game
