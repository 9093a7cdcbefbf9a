#pragma once
// The real game on the headless platform, with the built assets and a fresh save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "app/sim/HeadlessGame.h"
#include "core/Game.h"
#include "runtime/Numbers.h"

namespace testing_support {

inline const rt::AssetCatalog& builtAssets() {
  static const rt::AssetCatalog assets = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  return assets;
}

inline std::filesystem::path freshDir(const std::string& name) {
  static std::mt19937_64 rnd{std::random_device{}()};
  auto dir = std::filesystem::temp_directory_path() / ("crumbeak-test-" + name + "-" + std::to_string(rnd()));
  std::filesystem::create_directories(dir);
  return dir;
}

// The names in a folder, hidden ones too.
inline std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

class GameFixture : public ::testing::Test {
 protected:
  std::filesystem::path saveDir = freshDir("game");
  std::unique_ptr<sim::HeadlessGame> game;

  void SetUp() override { boot(); }
  void TearDown() override {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }
  void boot(rt::Platform platform = rt::Platform::Android) {
    sim::Options o;
    o.saveDir = saveDir;
    o.seed = 7;
    o.platform = platform;
    game = std::make_unique<sim::HeadlessGame>(builtAssets(), o);
  }
  rt::World& world() { return game->world(); }
  game::GameState& state() { return game->state(); }
  void frames(int n) { game->frames(n); }
  std::string room() { return world().room().name; }

  // A new game goes start screen (200 frames), main room (one frame), intro.
  void throughStartScreen() {
    frames(200);
    ASSERT_EQ(room(), game::kMainRoom);
  }
  // Plays the whole first launch into the main room: start screen, intro's five pages.
  void toMainRoom() {
    throughStartScreen();
    throughIntro();
  }
  // From the first frame in the main room of a new game: into the intro and back.
  void throughIntro() {
    frames(1);
    ASSERT_EQ(room(), game::kIntroRoom);
    for (int page = 0; page < 5; ++page) {
      clickKind("IntroNextButton");
      frames(3);  // the button acts 3 frames after its release
    }
    frames(4);
    ASSERT_EQ(room(), game::kMainRoom);
  }
  std::pair<double, double> centre(const std::string& kind, int index = 0) {
    if (const auto c = sim::canvasCentre(world(), kind, index)) return *c;
    ADD_FAILURE() << "no " << kind << " " << index;
    return {-1000, -1000};
  }
  void pressKind(const std::string& kind, int index = 0) {
    auto [x, y] = centre(kind, index);
    world().pointerDown(x, y);
  }
  void releaseKind(const std::string& kind, int index = 0) {
    auto [x, y] = centre(kind, index);
    world().pointerUp(x, y);
  }
  // Press, a frame, release, a frame (as the simulator's click).
  void clickKind(const std::string& kind, int index = 0) {
    pressKind(kind, index);
    frames(1);
    releaseKind(kind, index);
    frames(1);
  }
  void tapAt(double x, double y) {
    world().pointerDown(x, y);
    frames(1);
    world().pointerUp(x, y);
    frames(1);
  }
  int count(const std::string& kind) { return world().countKind(kind); }
};

}  // namespace testing_support
