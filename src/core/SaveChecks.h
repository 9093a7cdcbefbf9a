#pragma once
// What a restored game must hold to be played on, beyond the range of each value (which
// its description gives, GameState::describe and each kind's): what every save holds, the
// catalogue's own values and limits, the screen, and the elements taken together. A saved
// game is outside input: a value the game itself could never reach (a level past its cap,
// a second controller) marks the whole save unreadable, with the reason.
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
// it (`restored`) is not one a save is taken in or holds what the catalogue never sells.
void checkRestoredState(const nlohmann::json& saved, const GameState& restored);

// Throws rt::SnapshotError when the saved world is not the main room with everything
// the shop needs to be played on (Game::shopKinds), or holds a backdrop with nothing
// covering the shop above it.
void checkRestoredRoom(const nlohmann::json& world);
void checkRestoredElements(const Game& g, const std::vector<const rt::Element*>& elements);

}  // namespace game
