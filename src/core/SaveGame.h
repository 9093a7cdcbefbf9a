#pragma once
// The saved game: a snapshot of the whole running game in the slot "savegame".
// The document is JSON with a format version and a checksum over its content, so a
// damaged, truncated or foreign file is recognised and never half-read.
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/Game.h"
#include "runtime/World.h"

namespace game {

inline constexpr int kSaveFormat = 1;

// The save document of the running game, as written to the slot.
std::string encodeSave(const rt::World& w);
// What encodeSave signs: the part of a save that needs the running game. Throws
// rt::SnapshotError when a value could not be read back.
nlohmann::json snapshotSave(const rt::World& w);
// The text of a save document with its checksum set.
std::string signSave(nlohmann::json doc);
// The checked document; throws rt::SnapshotError when the text is not a save this
// version can read.
nlohmann::json decodeSave(const std::string& text);
// Throws rt::SnapshotError, with the reason, unless the text restores into a game that
// can be played on: every value in range, the shop with everything it needs.
void verifySave(rt::World& w, const std::string& text);

// Where a save is read back before it replaces the slot: a world of its own, built as the
// game's (Game::setUp) when first needed, so the read-back can run on the save writer's
// thread while the game goes on. One read-back at a time.
class SaveReader {
 public:
  SaveReader(const rt::AssetCatalog& assets, std::function<void(rt::World&, Game&)> setUp);
  // verifySave in this world, `current` standing for the running game's state.
  void verify(const std::string& text, const GameState& current);
  // A read-back that failed where the game could not tell at once, kept for the game
  // thread to tell.
  void refused(const std::string& why);
  std::optional<std::string> takeRefusal();

 private:
  const rt::AssetCatalog& assets_;
  std::function<void(rt::World&, Game&)> setUp_;
  Game game_;
  std::unique_ptr<rt::World> world_;
  std::mutex mutex_;  // for the refusal: the reading itself is one at a time
  std::optional<std::string> refusal_;
};

// Whether the world shows the shop a save can come back to: the main room with its
// controller, past the start-up flow. The start screen, the intro and the ending are not.
bool showsPlayableShop(const rt::World& w);

// Writes the slot, only while the shop is shown: a story screen is never saved, so the slot
// keeps the last shop. False when nothing was written; when the shop could not be written,
// or is in a state whose save would not read back, the player is told (tellSaveFailed).
// The game thread takes the snapshot; the storage signs it and reads it back (the window's
// in the background), and writes it only if it reads back. A save handed to a background
// writer counts as written, and its failure is told when the writer posts it
// (hearSaveOutcomes); beforeQuitting waits until this save is on the disk and says whether
// it is.
bool saveGame(rt::World& w, bool beforeQuitting = false);
// Every frame: tells each failure a background writer has posted since the last frame.
void hearSaveOutcomes(rt::World& w);
// The save before the game ends. True when the game may end now: the save was written (or
// there was nothing to save), or the player had already seen that saving fails. Otherwise
// the notice is up and the game goes on, so no progress goes without the player knowing.
bool saveBeforeQuitting(rt::World& w);

// At start-up: restores the slot, or its backup when the slot cannot be read; an
// unreadable file is kept aside under another name and never overwritten. The restored
// game replaces the running one at the end of the frame. False when nothing was restored.
bool restoreSavedGame(rt::World& w);

// A flag that says a booster or panel is running must not outlive its element.
void dropFlagsWithoutTheirElements(rt::World& w);

}  // namespace game
