// The save slot's files: what a failed keep-aside says, and a write that never leaves
// the slot missing.
#include <fstream>
#include <map>

#include "GameFixture.h"
#include "core/SaveGame.h"
#include "game/GameWorld.h"
#include "platform/FileStorage.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingCanvas.h"

namespace {

using testing_support::builtAssets;
using testing_support::freshDir;

// A folder where files can be read but nothing can be moved or written (read-only).
struct ReadOnlyStorage : rt::Storage {
  std::map<std::string, std::string> files;
  std::optional<std::string> read(const std::string& slot) const override {
    auto it = files.find(slot);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  bool write(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> keepAside(const std::string&) override { return std::nullopt; }
};

TEST(SaveStorageTest, AKeepAsideThatFailsIsToldAsItIs) {
  // A good save to put in the backup, written by a game in its shop.
  std::string good;
  {
    const auto dir = freshDir("good");
    sim::Options o;
    o.saveDir = dir;
    o.seed = 3;
    sim::HeadlessGame g(builtAssets(), o);
    g.frames(201);
    for (int page = 0; page < 5; ++page) {
      const auto c = sim::canvasCentre(g.world(), "IntroNextButton", 0);
      ASSERT_TRUE(c);
      g.world().pointerDown(c->first, c->second);
      g.frame();
      g.world().pointerUp(c->first, c->second);
      g.frames(4);
    }
    g.frames(4);
    g.state().goldinhave = 55;
    ASSERT_TRUE(game::saveGame(g.world()));
    good = *g.storage().read("savegame");
    std::filesystem::remove_all(dir);
  }

  ReadOnlyStorage storage;
  storage.files["savegame"] = "damaged";
  storage.files["savegame.bak"] = good;
  platform::RecordingAudio audio(builtAssets());
  platform::FakeClock clock;
  platform::HeadlessDevice device;
  platform::FakeAds ads;
  platform::RecordingCanvas canvas;
  game::Game gameState;
  rt::World world(builtAssets(), {&audio, &clock, &storage, &device, ads.services(rt::Platform::Android)});
  game::setUpWorld(world, gameState);
  world.start();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 200; ++i) world.runFrame(canvas);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("could not be moved aside"), std::string::npos) << said;
  EXPECT_EQ(said.find("kept as"), std::string::npos) << said;
  EXPECT_EQ(gameState.state.goldinhave, 55) << "the backup is still restored";
}

TEST(SaveStorageTest, KeepingAsideASlotThatIsNotThereSaysSo) {
  const auto dir = freshDir("aside");
  platform::FileStorage storage(dir);
  EXPECT_FALSE(storage.keepAside("savegame").has_value());
  std::ofstream(dir / "savegame") << "x";
  const auto kept = storage.keepAside("savegame");
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(std::filesystem::exists(dir / *kept));
  EXPECT_FALSE(std::filesystem::exists(dir / "savegame"));
  std::filesystem::remove_all(dir);
}

TEST(SaveStorageTest, AWriteKeepsTheSlotAndTakesThePreviousAsTheBackup) {
  const auto dir = freshDir("write");
  platform::FileStorage storage(dir);
  ASSERT_TRUE(storage.write("savegame", "one"));
  EXPECT_FALSE(storage.read("savegame.bak").has_value());
  ASSERT_TRUE(storage.write("savegame", "two"));
  ASSERT_TRUE(storage.write("savegame", "three"));
  EXPECT_EQ(storage.read("savegame"), "three");
  EXPECT_EQ(storage.read("savegame.bak"), "two");
  for (const char* leftover : {"savegame.tmp", "savegame.bak.new"})
    EXPECT_FALSE(std::filesystem::exists(dir / leftover)) << leftover;
  std::filesystem::remove_all(dir);
}

}  // namespace
