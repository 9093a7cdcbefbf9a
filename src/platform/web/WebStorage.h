#pragma once
// The save slot in a browser: the desktop's files (same write sequence, backup and
// unreadable-slot handling) in a folder that is loaded from IndexedDB before the game starts
// and handed back to it after every change (web_storage.js). IndexedDB stores in the
// background, as the window's save writer does: a save that did not reach it is posted as
// a failed write (takeOutcomes), so the player sees the same notice as on the desktop. A page cannot
// wait for the store, so flush() knows nothing yet; when the game ends, the page says whether
// its last save was stored.
#include "platform/FileStorage.h"

namespace platform {

class WebStorage : public FileStorage {
 public:
  // The folder web_storage.js mounts.
  static constexpr const char* kFolder = "/saves";

  WebStorage();
  bool write(const std::string& slot, const std::string& data) override;
  std::optional<std::string> keepAside(const std::string& slot) override;
  std::vector<Outcome> takeOutcomes() override;

 private:
  std::string lastSlot_ = "savegame";  // what a store that failed held last
};

}  // namespace platform
