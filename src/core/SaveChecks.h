#pragma once
// What a restored game must hold to be played on. A saved game is outside input: a value
// the game itself could never reach (a level past its cap, a purse below zero, a second
// controller) marks the whole save unreadable, with the reason, rather than being played.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "runtime/Element.h"
#include "runtime/Services.h"

namespace game {

// Limits of the save file itself, checked before the text is parsed.
inline constexpr std::size_t kMaxSaveBytes = rt::kMaxSlotBytes;
inline constexpr int kMaxSaveNesting = 16;  // a save nests 6 deep

// Throws rt::SnapshotError when the text is too long or nested too deep to be a save.
void checkSaveText(const std::string& text);

// Throws rt::SnapshotError, naming the first value that is wrong, when the saved state
// (`saved`, as in the document) lacks what every save holds, or when the state read from
// it (`restored`) holds a value the game cannot reach.
void checkRestoredState(const nlohmann::json& saved, const GameState& restored);

// Throws rt::SnapshotError when the saved world is not the main room with everything
// the shop needs to be played on (Game::shopKinds), or holds a backdrop with nothing
// covering the shop above it.
void checkRestoredRoom(const nlohmann::json& world);
void checkRestoredElements(const Game& g, const std::vector<const rt::Element*>& elements);

}  // namespace game
