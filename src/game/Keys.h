#pragma once
// What the keys do, in the window, the browser and the simulator alike.
#include "runtime/World.h"

namespace game {

// Escape and the phone's back key: over the quit question they answer "no"; with a panel,
// a page or the book open they close it as its close button does, with its sound and its
// save; on the uncovered shop they ask whether to quit. Elsewhere (the start screen, the
// intro, the ending, a fever, the congratulation) they do nothing.
void pressBack(rt::World& w);

// Enter: over the quit question it answers "yes"; elsewhere it does nothing.
void pressEnter(rt::World& w);

}  // namespace game
