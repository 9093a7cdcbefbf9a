#include "core/SaveGame.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

#include "core/Game.h"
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

std::string encodeSave(const rt::World& w) {
  nlohmann::json doc;
  doc["format"] = kSaveFormat;
  rt::Archive a(doc["state"], rt::Archive::Mode::Write);
  gameOf(w).state.describe(a);
  doc["world"] = w.snapshot();
  doc["checksum"] = checksumOf(doc.dump());
  return doc.dump();
}

nlohmann::json decodeSave(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw rt::SnapshotError("not a JSON document");
  if (!doc.contains("format") || !doc["format"].is_number_integer()) throw rt::SnapshotError("no format version");
  const int format = doc["format"].get<int>();
  if (format > kSaveFormat) throw rt::SnapshotError("saved by a newer version (format " + std::to_string(format) + ")");
  if (!doc.contains("checksum") || !doc["checksum"].is_string()) throw rt::SnapshotError("no checksum");
  const std::string stored = doc["checksum"].get<std::string>();
  doc.erase("checksum");
  if (checksumOf(doc.dump()) != stored) throw rt::SnapshotError("checksum mismatch (damaged file)");
  if (!doc.contains("state") || !doc.contains("world")) throw rt::SnapshotError("incomplete document");
  return doc;
}

bool showsPlayableShop(const rt::World& w) {
  return w.room().name == kMainRoom && w.countKind("sys_global_code") == 1 && rt::eq(gameOf(w).state.gameplay, 2);
}

bool saveGame(rt::World& w, bool beforeQuitting) {
  if (!showsPlayableShop(w)) return false;
  const Game& g = gameOf(w);
  const bool earlierFailed = w.storage().takeFailedWrites() > 0;
  bool ok = w.storage().write(g.saveSlot, encodeSave(w)) && !earlierFailed;
  if (beforeQuitting) ok = w.storage().flush() && ok;
  if (ok) return true;
  std::cerr << "crumbeak: the game could not be saved to \"" << g.saveSlot << "\"; the previous save is kept\n";
  return false;
}

bool restoreSavedGame(rt::World& w) {
  Game& g = gameOf(w);
  for (const std::string& slot : {g.saveSlot, g.saveSlot + ".bak"}) {
    const auto text = w.storage().read(slot);
    if (!text) continue;
    try {
      auto doc = decodeSave(*text);
      GameState restored = g.state;
      rt::Archive a(doc["state"], rt::Archive::Mode::Read);
      restored.describe(a);
      w.restoreLater(doc["world"], [&g, restored] {
        g.state = restored;
        buildTextTables(g.state, g.state.languagepick);  // the tables follow the restored language
      });
      return true;
    } catch (const rt::SnapshotError& e) {
      const auto keptAs = w.storage().keepAside(slot);
      std::cerr << "crumbeak: the saved game \"" << slot << "\" could not be read (" << e.what() << "); kept as \""
                << keptAs << "\"\n";
    }
  }
  return false;
}

void dropFlagsWithoutTheirElements(rt::World& w) {
  GameState& s = gameOf(w).state;
  if (w.countKind("BuffMode") == 0) s.buff = 0;
  if (w.countKind("FeverMode") == 0) s.fever = 0;
  static const char* const kCovers[] = {"PanelBackdrop", "BusinessHub", "PurchasePage", "InfoBook",
                                        "RadioPanel",    "DrinksPanel", "ExitDialog",   "FeverMode",
                                        "IntroScreen",   "EndingScene", "EndingPanel"};
  bool covered = false;
  for (const char* kind : kCovers) covered = covered || w.countKind(kind) > 0;
  if (!covered) s.backpanonoff = 0;
}

}  // namespace game
