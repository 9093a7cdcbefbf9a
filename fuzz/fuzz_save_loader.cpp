// Fuzzes the save loader with whatever bytes a slot may hold. Nothing placed in the slot
// may crash, hang or swell the game; a slot that restores must save again into a file
// that reads back, and the restored game must run. Each input is tried as it is, and,
// when it parses, once more with its checksum set, so mutations reach the checks behind
// the checksum. Each is also read as an import's text (platform/SaveExport): what the
// wrapper reads must write back to the same, and the save it holds goes to the slot.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "core/Game.h"
#include "core/SaveChecks.h"
#include "core/SaveGame.h"
#include "game/GameWorld.h"
#include "platform/SaveExport.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingCanvas.h"
#include "runtime/World.h"

namespace {

struct MemoryStorage : rt::Storage {
  std::map<std::string, std::string> files;
  std::optional<std::string> read(const std::string& slot) const override {
    auto it = files.find(slot);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  bool write(const std::string& slot, const std::string& data) override {
    files[slot] = data;
    return true;
  }
  std::optional<std::string> keepAside(const std::string& slot) override {
    files.erase(slot);
    return slot + ".unreadable";
  }
};

const rt::AssetCatalog& assets() {
  static const rt::AssetCatalog catalog = rt::AssetCatalog::load(CRUMBEAK_FUZZ_ASSETS);
  return catalog;
}

void loadSlot(const std::string& text) {
  MemoryStorage storage;
  storage.files["savegame"] = text;
  platform::RecordingAudio audio(assets());
  platform::FakeClock clock;
  platform::HeadlessDevice device;
  platform::FakeAds ads;
  platform::RecordingCanvas canvas;
  game::Game g;
  rt::World world(assets(), {&audio, &clock, &storage, &device, ads.services(rt::Platform::Android)});
  world.random().fixSeed(1);
  game::setUpWorld(world, g);
  world.start();
  if (!game::restoreSavedGame(world)) return;
  // Read back what was restored, before anything moves: it must save whole.
  try {
    game::verifySave(world, game::encodeSave(world));
  } catch (const rt::SnapshotError& e) {
    std::fprintf(stderr, "a restored game does not save back: %s\n", e.what());
    std::abort();
  }
  // And it must run: a few frames with a tap in the middle of them.
  world.runFrame(canvas);
  world.pointerDown(270, 480);
  world.runFrame(canvas);
  world.pointerUp(270, 480);
  world.runFrame(canvas);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.rdbuf(nullptr);  // the loader's messages on every refused input would drown the run
  assets();
  return 0;
}

// The wrapper of an export: a text it reads writes back to the same export.
void readExport(const std::string& text) {
  platform::ExportedSave e;
  try {
    e = platform::readExport(text);
  } catch (const rt::SnapshotError&) {
    return;
  }
  try {
    const auto again = platform::readExport(platform::writeExport(e));
    if (again.save != e.save || again.saved != e.saved || again.platform != e.platform) {
      std::fprintf(stderr, "an export read does not write back the same\n");
      std::abort();
    }
  } catch (const rt::SnapshotError& err) {
    std::fprintf(stderr, "an export read does not write back: %s\n", err.what());
    std::abort();
  }
  loadSlot(e.save);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (platform::looksExported(text)) {
    readExport(text);
    return 0;
  }
  loadSlot(text);
  try {
    game::checkSaveText(text);
  } catch (const rt::SnapshotError&) {
    return 0;
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object()) loadSlot(game::signSave(std::move(doc)));
  return 0;
}
