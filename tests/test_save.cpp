// Saving and restoring the whole game, and what happens to a slot that cannot be read.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <map>

#include "BoosterFixture.h"
#include "GameFixture.h"
#include "core/Catalogue.h"
#include "core/SaveGame.h"
#include "game/Keys.h"
#include "game/sys_global_code.h"
#include "screens/main/FlyingPiece.h"
#include "text/TextTables.h"

using testing_support::GameFixture;

namespace {

class SaveTest : public GameFixture {
 protected:
  std::filesystem::path slot() { return saveDir / "savegame"; }
  std::filesystem::path backup() { return saveDir / "savegame.bak"; }
  std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  std::vector<std::filesystem::path> keptAside() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(saveDir))
      if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  // Restarts on the save folder and runs the start screen; the restore replaces the game
  // at the end of the frame the main room is entered.
  void restartToRestore() {
    game->restart();
    throughStartScreen();
  }
};

class CoveredShopTest : public testing_support::BoosterFixture {
 protected:
  void clickAndWait(const std::string& kind) {
    clickKind(kind);
    frames(3);
  }
};

TEST_F(SaveTest, ARestartComesBackWhereItWasSavedWithoutTheIntro) {
  toMainRoom();
  state().goldinhave = 12345;
  state().meunlevel[3] = 4;
  state().menumoney[3] = 2000;
  state().ending = 1;
  state().map = 3;
  state().soundbgmon = 0;
  ASSERT_TRUE(game::saveGame(world()));
  state().goldinhave = 1;  // progress after the save is lost on a restart
  restartToRestore();
  EXPECT_EQ(state().goldinhave, 12345);
  EXPECT_EQ(state().meunlevel[3], 4);
  EXPECT_EQ(state().menumoney[3], 2000);
  EXPECT_EQ(state().ending, 1);
  EXPECT_EQ(state().gameplay, 2);
  frames(2);
  EXPECT_EQ(room(), game::kMainRoom) << "no intro after a restore";
  EXPECT_EQ(count("StartupReset"), 0);
  EXPECT_EQ(count("sys_global_code"), 1);
  EXPECT_FALSE(game->audio().isPlaying("bgm00")) << "the music follows the restored setting";
}

TEST_F(SaveTest, ARestoredGamePlaysItsMusicInOneVoice) {
  toMainRoom();
  game::saveGame(world());
  restartToRestore();
  frames(30);
  const auto playing = game->audio().playing();
  EXPECT_EQ(std::count(playing.begin(), playing.end(), "bgm00"), 1)
      << "the controller starts the music at its creation and again after the restore";
}

TEST_F(SaveTest, AGameSavedInEnglishComesBackInEnglish) {
  toMainRoom();
  state().languagepick = 1;
  game::buildTextTables(state(), state().languagepick);
  game::saveGame(world());
  restartToRestore();
  EXPECT_EQ(state().languagepick, 1);
  EXPECT_EQ(state().ui(game::UiText::MenuCategory), "Develop Menu ");
  EXPECT_EQ(state().ui(game::UiText::QuitQuestion), "Quit the game?");
}

TEST_F(SaveTest, AGameSavedInFullFlightComesBackWholeAndKeepsWorking) {
  toMainRoom();
  for (int i = 0; i < 10; ++i) tapAt(300, 500);
  ASSERT_GT(count("FlyingPiece"), 3);
  auto* controller = world().first<game::sys_global_code>();
  const double alba = controller->alba;
  const auto saved = world().snapshot();
  game::saveGame(world());
  restartToRestore();
  // The restored world is the saved one, element for element, timers included.
  EXPECT_EQ(world().snapshot(), saved);
  controller = world().first<game::sys_global_code>();
  EXPECT_EQ(controller->alba, alba);
  // And it runs on: pieces fall away, the income keeps coming every 30 frames.
  const double purse = state().goldinhave;
  frames(121);
  EXPECT_EQ(count("FlyingPiece") < 30, true);
  EXPECT_EQ(state().goldinhave, purse + 4 * 10);
}

TEST_F(SaveTest, BoosterAndPanelFlagsNeverComeBackWithoutTheirElements) {
  toMainRoom();
  state().buff = 1;
  state().fever = 1;
  state().backpanonoff = 1;
  game::saveGame(world());
  restartToRestore();
  EXPECT_EQ(state().buff, 0);
  EXPECT_EQ(state().fever, 0);
  EXPECT_EQ(state().backpanonoff, 0);
  const double purse = state().goldinhave;
  tapAt(300, 500);
  EXPECT_GT(state().goldinhave, purse) << "taps pay again";
}

// Whatever covers the shop when it is saved covers it again after the restore: the save
// loads (the backdrop under it is no stray one) and taps stay blocked. The fever has no
// backdrop and no panel, and still holds the shop covered. The quit question belongs to
// the run that asked it: its save loads, and the shop comes back uncovered.
TEST_F(CoveredShopTest, WhatCoversTheShopWhenSavedCoversItWhenItComesBack) {
  struct Cover {
    const char* kind;
    std::function<void()> open;
    bool comesBack = true;
  };
  const Cover covers[] = {
      {"BusinessHub", [&] { clickAndWait("HubButton"); }},
      {"PurchasePage",
       [&] {
         clickAndWait("HubButton");
         clickAndWait("CategoryButton");
       }},
      {"InfoBook", [&] { clickAndWait("InfoBookButton"); }},
      {"RadioPanel", [&] { openRadio(); }},
      {"DrinksPanel", [&] { openDrinks(); }},
      {"ExitDialog", [&] { game::pressBack(world()); }, false},
      {"FeverMode",
       [&] {
         openRadio();
         for (int i = 0; i < 60 && count("RadioStartButton") == 0; ++i) frames(1);
         startFever();
       }},
      {"EndingPanel",
       [&] {
         // The last level bought on the menu page; the page's backdrop stays under the
         // congratulation.
         game::forEachItem([&](game::ItemId id) { state().meunlevel[id] = game::capOf(state(), id); });
         state().meunlevel[1] = game::capOf(state(), 1) - 1;
         state().goldinhave = 100000;
         clickAndWait("HubButton");
         clickAndWait("CategoryButton");
         clickAndWait("BuyButton");
         frames(2);
       }},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.kind);
    freshGame();
    c.open();
    ASSERT_EQ(count(c.kind), 1);
    ASSERT_EQ(state().backpanonoff, 1);
    ASSERT_TRUE(game::saveGame(world()));
    const std::string saved = game::encodeSave(world());
    game->restart();
    throughStartScreen();
    ASSERT_EQ(game::encodeSave(world()) == saved, c.comesBack) << "the save loads";
    EXPECT_EQ(count(c.kind), c.comesBack ? 1 : 0);
    EXPECT_EQ(state().backpanonoff, c.comesBack ? 1 : 0);
    const double purse = state().goldinhave;
    tapAt(300, 500);
    EXPECT_EQ(room(), game::kMainRoom) << "the save loads: no new game's intro";
    if (!c.comesBack) {
      EXPECT_GT(state().goldinhave, purse) << "the shop pays taps again";
    } else if (count("FeverMode") == 0) {
      EXPECT_EQ(state().goldinhave, purse) << "the covered shop pays no tap";
    }
  }
}

TEST_F(SaveTest, ThePeriodicSaveComesWithTheControllersCycleOnTheShopOnly) {
  throughStartScreen();
  frames(310);  // the intro: a cycle ends here, and a story screen is not saved
  EXPECT_FALSE(std::filesystem::exists(slot())) << "nothing saves on the way in";
  for (int page = 0; page < 5; ++page) {
    clickKind("IntroNextButton");
    frames(3);
  }
  frames(4);
  ASSERT_EQ(room(), game::kMainRoom);
  frames(260);
  EXPECT_FALSE(std::filesystem::exists(slot()));
  frames(40);  // the second cycle ends 600 frames after the controller came
  EXPECT_TRUE(std::filesystem::exists(slot()));
}

TEST_F(SaveTest, AnUnreadableSlotFallsBackToTheBackupOrANewGameAndIsKept) {
  toMainRoom();
  state().goldinhave = 111;
  game::saveGame(world());  // becomes the backup
  state().goldinhave = 222;
  game::saveGame(world());
  const std::string good = readFile(slot());
  ASSERT_EQ(game::decodeSave(readFile(backup()))["state"]["goldinhave"], 111);

  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x04;
  auto newer = game::decodeSave(good);
  newer["format"] = game::kSaveFormat + 1;
  struct Case {
    const char* what;
    std::string text;
  };
  for (const Case& c : {Case{"truncated", good.substr(0, good.size() / 2)}, Case{"empty", ""},
                        Case{"garbage", "\x89PNG not a save at all"}, Case{"bit flipped", flipped},
                        Case{"newer format", newer.dump()}}) {
    for (bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (withBackup ? " with backup" : " without backup"));
      for (const auto& f : std::filesystem::directory_iterator(saveDir)) std::filesystem::remove(f.path());
      writeFile(slot(), c.text);
      if (withBackup) writeFile(backup(), good);
      restartToRestore();
      EXPECT_EQ(state().goldinhave, withBackup ? 222 : 0);
      const auto kept = keptAside();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(readFile(kept[0]), c.text) << "the bad file is kept as it was";
      // The next save writes a fresh slot and leaves the kept file alone. A new game's
      // first save comes from the shop, after the intro.
      if (!withBackup) {
        frames(1);
        for (int page = 0; page < 5; ++page) {
          clickKind("IntroNextButton");
          frames(3);
        }
        frames(4);
      }
      ASSERT_TRUE(game::saveGame(world()));
      EXPECT_EQ(readFile(kept[0]), c.text);
      EXPECT_NO_THROW(game::decodeSave(readFile(slot())));
    }
  }
}

TEST_F(SaveTest, WhenTheSlotAndItsBackupFailTheNewestDatedBackupThatLoadsIsPlayed) {
  toMainRoom();
  std::map<double, std::string> saved;  // purse: the save
  for (double purse : {100, 200, 300}) {
    state().goldinhave = purse;
    ASSERT_TRUE(game::saveGame(world()));
    saved[purse] = readFile(slot());
  }
  const std::time_t now = std::time(nullptr);
  auto place = [&](const std::string& name, const std::string& text, std::time_t age) {
    writeFile(saveDir / name, text);
    const struct timespec times[2] = {{now - age, 0}, {now - age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (saveDir / name).c_str(), times, 0), 0);
  };
  auto clear = [&] {
    for (const auto& f : std::filesystem::directory_iterator(saveDir)) std::filesystem::remove_all(f.path());
  };
  clear();
  place("savegame", "damaged", 0);
  place("savegame.bak", saved[300].substr(0, 100), 10);
  place("savegame.hour", "{}", 1800);
  place("savegame.day-2026-01-13", saved[200], 2 * 86400);
  place("savegame.day-2026-01-12", saved[100], 3 * 86400);
  restartToRestore();
  EXPECT_EQ(state().goldinhave, 200) << "the newest that loads";
  EXPECT_EQ(keptAside().size(), 3u) << "the slot, its backup and the hour's, as they were";
  EXPECT_EQ(readFile(saveDir / "savegame.day-2026-01-12"), saved[100]);

  // A folder emptied of the slot and its backup by hand starts a new game.
  clear();
  place("savegame.day-2026-01-13", saved[200], 2 * 86400);
  restartToRestore();
  frames(1);
  EXPECT_EQ(room(), game::kIntroRoom) << "a new game";
  EXPECT_LT(state().goldinhave, 100);
}

TEST_F(SaveTest, ASaveInterruptedBeforeItsRenameLeavesTheOldSaveWhole) {
  toMainRoom();
  state().goldinhave = 333;
  game::saveGame(world());
  // A crash mid-write leaves a partial temporary file beside the slot.
  writeFile(saveDir / "savegame.tmp-4242-0", readFile(slot()).substr(0, 100));
  restartToRestore();
  EXPECT_EQ(state().goldinhave, 333);
  // A crash between the two renames leaves only the backup: it is used.
  std::filesystem::rename(slot(), backup());
  restartToRestore();
  EXPECT_EQ(state().goldinhave, 333);
}

}  // namespace
