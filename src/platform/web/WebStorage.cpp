#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace platform {
namespace {

// The bodies of EM_JS are JavaScript, which the code layout tool would mangle.
// clang-format off
// Hands the folder's changes to IndexedDB (web_storage.js); the result comes later.
EM_JS(void, storeSaves, (), {
  if (Module.crumbeakSaves) Module.crumbeakSaves.store();
});
EM_JS(int, takeFailedSaves, (), {
  return Module.crumbeakSaves ? Module.crumbeakSaves.takeFailures() : 0;
});
// clang-format on

}  // namespace

WebStorage::WebStorage() : FileStorage(kFolder) {}

bool WebStorage::write(const std::string& slot, const std::string& data) {
  lastSlot_ = slot;
  const bool ok = FileStorage::write(slot, data);
  storeSaves();
  return ok;
}

std::optional<std::string> WebStorage::keepAside(const std::string& slot) {
  auto name = FileStorage::keepAside(slot);
  storeSaves();
  return name;
}

std::vector<rt::Storage::Outcome> WebStorage::takeOutcomes() {
  return std::vector<Outcome>(static_cast<std::size_t>(takeFailedSaves()), Outcome{lastSlot_, false});
}

}  // namespace platform
