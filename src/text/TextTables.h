#pragma once
// The game's words. Every screen reads them from the GameState tables when it draws,
// so rebuilding the tables is all a language switch needs.
#include "core/GameState.h"

namespace game {

// Fills every text table in the language of s.languagepick: 0 Korean, 1 English.
// Any other value leaves the tables as they are.
void buildTextTables(GameState& s);

}  // namespace game
