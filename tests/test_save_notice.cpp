// A save that fails is told to the player, in the chosen language, and the game does not
// quit on one without saying so.
#include <algorithm>
#include <fstream>

#include "GameFixture.h"
#include "core/SaveFailedNotice.h"
#include "core/SaveGame.h"
#include "screens/main/ExitDialog.h"
#include "text/TextTables.h"

using testing_support::GameFixture;

namespace {

class SaveNoticeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
  }
  // No file can be made in a folder that a plain file has replaced: every write fails,
  // as on a full disk.
  void breakTheDisk() {
    std::filesystem::remove_all(saveDir);
    std::ofstream(saveDir) << "not a folder";
  }
  void mendTheDisk() {
    std::filesystem::remove(saveDir);
    std::filesystem::create_directory(saveDir);
  }
  std::vector<std::string> textsDrawn() {
    std::vector<std::string> texts;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* t = std::get_if<rt::TextDraw>(&e)) texts.push_back(t->text);
    return texts;
  }
  bool shows(const std::string& text) {
    const auto texts = textsDrawn();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  bool failsQuietly(const std::function<bool()>& save) {
    testing::internal::CaptureStderr();
    const bool ok = save();
    testing::internal::GetCapturedStderr();
    return ok;
  }
};

TEST_F(SaveNoticeTest, AFailedSaveShowsANoticeInTheChosenLanguageUntilASaveSucceeds) {
  breakTheDisk();
  EXPECT_FALSE(failsQuietly([&] { return game::saveGame(world()); }));
  frames(1);
  EXPECT_TRUE(shows("게임을 저장하지 못했어요#마지막 저장 뒤의 진행은 남지 않아요"));
  state().languagepick = 1;
  game::buildTextTables(state(), 1);
  frames(1);
  EXPECT_TRUE(shows("The game could not be saved#Progress since the last save is not kept"));
  mendTheDisk();
  EXPECT_TRUE(game::saveGame(world()));
  frames(1);
  EXPECT_FALSE(game::saveFailureShown(world())) << "a good save takes the notice away";
  EXPECT_FALSE(shows(state().savefailed));
}

TEST_F(SaveNoticeTest, TheNoticeGoesAfterAFewSecondsAndAFailureLaterShowsItAgain) {
  breakTheDisk();
  failsQuietly([&] { return game::saveGame(world()); });
  frames(game::SaveFailedNotice::kShowFrames + 1);
  EXPECT_FALSE(game::saveFailureShown(world()));
  // A failure reported later (by a save written in the background) takes the same path.
  testing::internal::CaptureStderr();
  game::tellSaveFailed(world(), "the disk is full");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the disk is full"), std::string::npos);
  EXPECT_TRUE(game::saveFailureShown(world()));
  EXPECT_EQ(count("SaveFailedNotice"), 1);
}

TEST_F(SaveNoticeTest, YesDoesNotQuitOnAFailedSaveUntilThePlayerHasSeenIt) {
  breakTheDisk();
  game::openExitDialog(world());
  failsQuietly([&] {
    clickKind("ExitYesButton");
    return true;
  });
  EXPECT_FALSE(game->device().quitRequested) << "the shop goes on";
  EXPECT_TRUE(game::saveFailureShown(world()));
  EXPECT_EQ(count("ExitDialog"), 0);
  EXPECT_EQ(state().backpanonoff, 0);
  // Asked again, with the notice in view: the player quits knowing.
  ASSERT_TRUE(game::openExitDialog(world()));
  failsQuietly([&] {
    clickKind("ExitYesButton");
    return true;
  });
  EXPECT_TRUE(game->device().quitRequested);
}

TEST_F(SaveNoticeTest, TheWindowsCloseButtonUnderAPanelDoesNotQuitOnAFailedSaveUntilSeen) {
  breakTheDisk();
  state().backpanonoff = 1;  // a panel is open: the window's close button saves and quits
  failsQuietly([&] {
    game::askToLeave(world(), true);
    return true;
  });
  EXPECT_FALSE(game->device().quitRequested);
  EXPECT_TRUE(game::saveFailureShown(world()));
  failsQuietly([&] {
    game::askToLeave(world(), true);
    return true;
  });
  EXPECT_TRUE(game->device().quitRequested);
}

TEST_F(SaveNoticeTest, TheNoticeIsNeverPartOfASave) {
  breakTheDisk();
  failsQuietly([&] { return game::saveGame(world()); });
  mendTheDisk();
  ASSERT_TRUE(game::saveGame(world()));
  const auto doc = game::decodeSave(*game->storage().read("savegame"));
  for (const auto& e : doc["world"]["elements"]) EXPECT_NE(e["kind"], "SaveFailedNotice");
}

}  // namespace
