#pragma once
// What the intro and the ending share as the player enters and leaves them: a story screen
// holds the shop covered until it ends, and plays its own music in place of the shop's
// only if the shop's is playing as it begins; going back, the shop's music comes back only
// if the story's still plays.
#include "runtime/World.h"

namespace game {

void enterStory(rt::World& w, const char* music);
void returnToShop(rt::World& w, const char* music);

}  // namespace game
