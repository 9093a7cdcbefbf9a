// Saves as the game writes them, in every room and panel state (tests/fixtures/seeds, made
// by fuzz/make_seeds.sh; also the fuzz target's seeds), come back as the shop they were;
// every hostile file the fuzz target ever found (tests/fixtures/hostile) leaves a game
// that plays.
#include <fstream>
#include <set>

#include "GameFixture.h"
#include "core/SaveGame.h"

using testing_support::GameFixture;

namespace {

class SaveSeedsTest : public GameFixture {
 protected:
  std::vector<std::filesystem::path> filesIn(const char* folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / folder))
      if (e.path().filename().string()[0] != '.') out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void launchOn(const std::filesystem::path& file) {
    for (const auto& f : std::filesystem::directory_iterator(saveDir)) std::filesystem::remove_all(f.path());
    std::filesystem::copy_file(file, saveDir / "savegame");
    testing::internal::CaptureStderr();
    game->restart();
    throughStartScreen();
    testing::internal::GetCapturedStderr();
  }
};

TEST_F(SaveSeedsTest, EverySavedRoomAndPanelComesBackAsItWas) {
  const auto seeds = filesIn("seeds");
  ASSERT_GE(seeds.size(), 17u);
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const auto doc = game::decodeSave(readFile(seed));
    launchOn(seed);
    EXPECT_EQ(state().goldinhave, doc["state"]["goldinhave"].get<double>());
    for (const auto& [id, level] : doc["state"]["meunlevel"].items())
      EXPECT_EQ(state().meunlevel[std::stoi(id)], level.get<double>()) << "level of " << id;
    std::map<std::string, int> saved;
    for (const auto& e : doc["world"]["elements"]) ++saved[e["kind"].get<std::string>()];
    for (const auto& [kind, n] : saved) {
      // Pieces and marks may end in the frame of the restore; a quit question saved by an
      // earlier version is closed on restore.
      static const std::set<std::string> kMayGo = {"FlyingPiece",  "TapMark",       "ExitDialog",
                                                   "ExitNoButton", "ExitYesButton", "PanelBackdrop"};
      if (!kMayGo.count(kind)) {
        EXPECT_EQ(count(kind), n) << kind;
      }
    }
    EXPECT_EQ(room(), game::kMainRoom);
    frames(5);
    EXPECT_TRUE(std::isfinite(state().goldinhave));
  }
}

TEST_F(SaveSeedsTest, EveryHostileFileFoundLeavesAGameThatPlays) {
  for (const auto& file : filesIn("hostile")) {
    SCOPED_TRACE(file.filename().string());
    launchOn(file);
    frames(2);
    EXPECT_EQ(count("sys_global_code"), 1);
    EXPECT_TRUE(std::isfinite(state().goldinhave));
  }
}

}  // namespace
