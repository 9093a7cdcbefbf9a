#include "core/SaveGame.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/Panel.h"
#include "core/SaveChecks.h"
#include "core/SaveFailedNotice.h"
#include "runtime/Numbers.h"
#include "text/TextTables.h"

namespace game {
namespace {

std::string checksumOf(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

nlohmann::json snapshotSave(const rt::World& w) {
  nlohmann::json doc;
  doc["format"] = kSaveFormat;
  rt::Archive a(doc["state"], rt::Archive::Mode::Write);
  gameOf(w).state.describe(a, gameOf(w).stateBounds);
  doc["world"] = w.snapshot();
  return doc;
}

std::string encodeSave(const rt::World& w) {
  return signSave(snapshotSave(w));
}

std::string signSave(nlohmann::json doc) {
  doc.erase("checksum");
  doc["checksum"] = checksumOf(doc.dump());
  return doc.dump();
}

nlohmann::json decodeSave(const std::string& text) {
  checkSaveText(text);
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw rt::SnapshotError("not a JSON document");
  if (!doc.contains("format") || !doc["format"].is_number_integer()) throw rt::SnapshotError("no format version");
  const auto format = doc["format"].get<std::int64_t>();
  if (format < 1) throw rt::SnapshotError("no format version");
  if (format > kSaveFormat) throw rt::SnapshotError("saved by a newer version (format " + std::to_string(format) + ")");
  if (!doc.contains("checksum") || !doc["checksum"].is_string()) throw rt::SnapshotError("no checksum");
  const std::string stored = doc["checksum"].get<std::string>();
  doc.erase("checksum");
  if (checksumOf(doc.dump()) != stored) throw rt::SnapshotError("checksum mismatch (damaged file)");
  if (!doc.contains("state") || !doc["state"].is_object()) throw rt::SnapshotError("the document has no state");
  if (!doc.contains("world") || !doc["world"].is_object()) throw rt::SnapshotError("the document has no world");
  return doc;
}

bool showsPlayableShop(const rt::World& w) {
  return w.room().name == kMainRoom && w.countKind(gameOf(w).controllerKind) == 1 &&
         rt::eq(gameOf(w).state.gameplay, 2);
}

namespace {

// The state a decoded save holds, every value checked; the game's state gives what the
// save may lack (the text tables, fields of later versions).
GameState readSavedState(nlohmann::json& doc, const Game& g) {
  GameState restored = g.state;
  rt::Archive a(doc["state"], rt::Archive::Mode::Read);
  restored.describe(a, g.stateBounds);
  checkRestoredState(doc["state"], restored);
  checkRestoredRoom(doc["world"]);
  return restored;
}

rt::World::SnapshotCheck elementChecksOf(const Game& g) {
  return [&g](const std::vector<const rt::Element*>& elements) { checkRestoredElements(g, elements); };
}

// Shows the elements, while they are read, the state read with them.
class ReadingWith {
 public:
  ReadingWith(Game& g, const GameState& read) : g_(g) { g_.stateBeingRead = &read; }
  ~ReadingWith() { g_.stateBeingRead = nullptr; }
  ReadingWith(const ReadingWith&) = delete;
  ReadingWith& operator=(const ReadingWith&) = delete;

 private:
  Game& g_;
};

}  // namespace

void verifySave(rt::World& w, const std::string& text) {
  auto doc = decodeSave(text);
  const GameState read = readSavedState(doc, gameOf(w));
  const ReadingWith with(gameOf(w), read);
  w.verifySnapshot(doc["world"], elementChecksOf(gameOf(w)));
}

SaveReader::SaveReader(const rt::AssetCatalog& assets, std::function<void(rt::World&, Game&)> setUp)
    : assets_(assets), setUp_(std::move(setUp)) {}

void SaveReader::verify(const std::string& text, const GameState& current) {
  if (!world_) {
    // Nothing runs in this world, so it needs none of the device's services.
    world_ = std::make_unique<rt::World>(assets_, rt::Services{});
    if (setUp_) setUp_(*world_, game_);
  }
  game_.state = current;
  verifySave(*world_, text);
}

void SaveReader::refused(const std::string& why) {
  const std::lock_guard lock(mutex_);
  refusal_ = why;
}

std::optional<std::string> SaveReader::takeRefusal() {
  const std::lock_guard lock(mutex_);
  return std::exchange(refusal_, std::nullopt);
}

namespace {

std::string notReadBack(const std::string& why) {
  return "it would not read back: " + why;
}

// Why the last save made failed: the read-back's refusal, or else the slot's write.
std::string failedWriteReason(const Game& g) {
  if (g.saveReader)
    if (auto refusal = g.saveReader->takeRefusal()) return notReadBack(*refusal);
  return "the slot \"" + g.saveSlot + "\" could not be written";
}

}  // namespace

bool saveGame(rt::World& w, bool beforeQuitting) {
  if (!showsPlayableShop(w)) return false;
  Game& g = gameOf(w);
  if (!w.storage().wantsWrite(g.saveSlot)) return true;
  // The notice of an earlier failure is no part of the game saved; it comes back if this
  // save fails too.
  w.destroyKind(SaveFailedNotice::kKind);
  nlohmann::json doc;
  try {
    doc = snapshotSave(w);
  } catch (const rt::SnapshotError& e) {
    tellSaveFailed(w, notReadBack(e.what()));
    return false;
  }
  if (!g.saveReader) g.saveReader = std::make_shared<SaveReader>(w.assets(), g.setUp);
  // What the slot receives is read back first, where the storage writes it: the game never
  // writes a save it would refuse at the next start, and the game thread only takes the
  // snapshot.
  rt::Storage::Maker make = [reader = g.saveReader, doc = std::move(doc),
                             current = g.state]() mutable -> std::optional<std::string> {
    try {
      std::string text = signSave(std::move(doc));
      reader->verify(text, current);
      return text;
    } catch (const rt::SnapshotError& e) {
      reader->refused(e.what());
    } catch (const nlohmann::json::exception& e) {
      reader->refused(e.what());  // a text that is not UTF-8
    }
    return std::nullopt;
  };
  const bool written = w.storage().writeMade(g.saveSlot, std::move(make));
  if (beforeQuitting) {
    // What reaches the disk last is all that counts when the game ends: once it is there,
    // an earlier write that failed is told no more; else this save's failure is told here.
    const bool stored = written && w.storage().flush();
    w.storage().takeOutcomes();
    if (stored) return true;
  } else if (written) {
    return true;  // handed to a writer in the background, which posts the outcome
  }
  tellSaveFailed(w, failedWriteReason(g));
  return false;
}

void hearSaveOutcomes(rt::World& w) {
  for (const rt::Storage::Outcome& outcome : w.storage().takeOutcomes())
    if (!outcome.written) tellSaveFailed(w, failedWriteReason(gameOf(w)));
}

bool restoreSavedGame(rt::World& w) {
  Game& g = gameOf(w);
  std::vector<std::string> slots{g.saveSlot, g.saveSlot + ".bak"};
  bool failed = false;
  for (std::size_t i = 0;; ++i) {
    // Then the dated backups, only when the slot or its backup is there and fails: a
    // folder emptied by hand starts a new game.
    if (i == 2 && failed)
      for (auto& older : w.storage().olderSaves(g.saveSlot)) slots.push_back(std::move(older));
    if (i == slots.size()) break;
    const std::string slot = slots[i];
    try {
      const auto text = w.storage().read(slot);
      if (!text) continue;
      auto doc = decodeSave(*text);
      const GameState restored = readSavedState(doc, g);
      const ReadingWith with(g, restored);
      w.restoreLater(
          doc["world"],
          [&g, restored] {
            g.state = restored;
            buildTextTables(g.state, g.state.languagepick);  // the tables follow the restored language
          },
          elementChecksOf(g));
      if (i >= 2)
        std::cerr << "crumbeak: neither the saved game nor its backup could be read; the game starts from the dated "
                     "backup \""
                  << slot << "\"\n";
      return true;
    } catch (const rt::SnapshotError& e) {
      failed = true;
      std::cerr << "crumbeak: the saved game \"" << slot << "\" could not be read (" << e.what() << "); ";
      if (const auto keptAs = w.storage().keepAside(slot))
        std::cerr << "kept as \"" << *keptAs << "\"\n";
      else
        std::cerr << "it could not be moved aside and stays as \"" << slot << "\"\n";
    }
  }
  return false;
}

bool saveBeforeQuitting(rt::World& w) {
  const bool told = saveFailureShown(w);
  return saveGame(w, true) || told || !saveFailureShown(w);
}

void dropFlagsWithoutTheirElements(rt::World& w) {
  Game& g = gameOf(w);
  for (const HeldFlag& held : g.heldFlags)
    if (w.countKind(held.kind) == 0) g.state.*held.flag = 0;
  uncoverUnlessCovered(w);
}

}  // namespace game
