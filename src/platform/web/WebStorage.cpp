#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace platform {
namespace {

// Writes the folder back to IndexedDB. The copy runs in the background; a change made
// while one runs is written by another copy right after it, never by two at once.
EM_JS(void, flushSaves, (), {
  if (Module.crumbeakSaves) Module.crumbeakSaves.flush();
});

}  // namespace

WebStorage::WebStorage() : FileStorage(kFolder) {}

bool WebStorage::write(const std::string& slot, const std::string& data) {
  const bool ok = FileStorage::write(slot, data);
  flushSaves();
  return ok;
}

std::optional<std::string> WebStorage::keepAside(const std::string& slot) {
  auto name = FileStorage::keepAside(slot);
  flushSaves();
  return name;
}

}  // namespace platform
