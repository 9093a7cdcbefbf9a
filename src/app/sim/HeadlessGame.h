#pragma once
// The real game on the headless platform: recorded sound and drawing, a settable clock,
// scripted ads and a real save slot in a folder. The simulator, the tests and the
// benchmarks all run the game through this.
#include <filesystem>
#include <memory>
#include <optional>

#include "game/GameWorld.h"
#include "platform/FileStorage.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingCanvas.h"
#include "runtime/World.h"

namespace sim {

struct Options {
  std::filesystem::path saveDir;
  std::optional<uint64_t> seed;
  rt::ClockReading clock{1, 15, 12, 0};
  rt::Platform platform = rt::Platform::Android;
  // When set, the save slot lives here instead of in saveDir (the balance study keeps it
  // in memory: it saves every ten seconds of game time for hundreds of hours).
  rt::Storage* storage = nullptr;
};

// The canvas point at the centre of the I-th live element of a kind (creation order),
// where a finger would touch it; none when there is no such element.
std::optional<std::pair<double, double>> canvasCentre(const rt::World& w, const std::string& kind, int index);

class HeadlessGame {
 public:
  HeadlessGame(const rt::AssetCatalog& assets, Options options);
  // Stops the game as a device would (no save) and starts it again on the same folder.
  void restart();
  void frames(int n);
  // Runs frames drawing into another canvas (one that discards, where nothing looks).
  void frames(int n, rt::Canvas& canvas);
  void frame() { frames(1); }

  rt::World& world() { return *world_; }
  game::Game& game() { return *game_; }
  game::GameState& state() { return game_->state; }
  platform::RecordingAudio& audio() { return audio_; }
  platform::RecordingCanvas& canvas() { return canvas_; }
  platform::FakeAds& ads() { return ads_; }
  platform::FakeClock& clock() { return clock_; }
  platform::HeadlessDevice& device() { return device_; }
  platform::FileStorage& storage() { return storage_; }
  const Options& options() const { return options_; }

 private:
  void start();
  const rt::AssetCatalog& assets_;
  Options options_;
  platform::RecordingAudio audio_;
  platform::FakeClock clock_;
  platform::HeadlessDevice device_;
  platform::FakeAds ads_;
  platform::FileStorage storage_;
  platform::RecordingCanvas canvas_;
  std::unique_ptr<game::Game> game_;
  std::unique_ptr<rt::World> world_;
};

}  // namespace sim
