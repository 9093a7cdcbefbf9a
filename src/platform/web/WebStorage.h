#pragma once
// The save slot in a browser: the desktop's files (same write sequence, backup and
// unreadable-slot handling) in a folder that Emscripten keeps in IndexedDB. The folder is
// loaded from IndexedDB before the game starts (web_storage.js) and written back after
// every change, so a closed tab keeps the last save.
#include "platform/FileStorage.h"

namespace platform {

class WebStorage : public FileStorage {
 public:
  // The folder web_storage.js mounts.
  static constexpr const char* kFolder = "/saves";

  WebStorage();
  bool write(const std::string& slot, const std::string& data) override;
  std::optional<std::string> keepAside(const std::string& slot) override;
};

}  // namespace platform
