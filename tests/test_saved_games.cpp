// Saves written by earlier versions of the game, as players hold them: each must keep
// coming back as the shop it was. The fixtures are the slots exactly as those versions
// wrote them (tests/fixtures, each beside the simulator script that wrote it).
#include <map>

#include "GameFixture.h"

using testing_support::GameFixture;

namespace {

class SavedGamesTest : public GameFixture {
 protected:
  // Puts a fixture in the slot and launches the game on it, to the frame it is restored.
  void launchOn(const std::string& fixture) {
    std::filesystem::copy_file(std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / fixture, saveDir / "savegame",
                               std::filesystem::copy_options::overwrite_existing);
    game->restart();
    throughStartScreen();
  }
};

TEST_F(SavedGamesTest, TheShopOfDecember2026ComesBackWithItsPurseAndLevels) {
  launchOn("save-2026-12-shop.json");
  EXPECT_EQ(state().goldinhave, 702254);
  EXPECT_EQ(state().goldincome, 67);
  const std::map<int, double> bought = {{1, 2}, {2, 1}, {201, 1}, {301, 1}};
  for (int id = 0; id < game::kItemSlots; ++id)
    EXPECT_EQ(state().meunlevel[id], bought.count(id) ? bought.at(id) : 0) << "level of item " << id;
  EXPECT_EQ(state().menumoney[1], 199);
  EXPECT_EQ(state().menumoney[2], 726);
  EXPECT_EQ(state().menumoney[201], 2526504);
  EXPECT_EQ(state().gameplay, 2);

  // It is the open shop, and it plays: a tap pays the saved income, the hired cook stands.
  frames(2);
  EXPECT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(state().backpanonoff, 0);
  for (const char* kind : {"sys_global_code", "TopBar", "BottomBar", "MainCharacter"})
    EXPECT_EQ(count(kind), 1) << kind;
  EXPECT_TRUE(world().byKind("CrewMember")[0]->visible) << "staff member 201 was hired";
  const double before = state().goldinhave;
  tapAt(300, 500);
  const double gained = state().goldinhave - before;
  EXPECT_TRUE(gained == 67 || gained == 67 + 2 * 67) << gained;  // the passive income may fall in the same frames
}

}  // namespace
