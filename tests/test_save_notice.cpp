// A save that fails is told to the player, in the chosen language, and the game does not
// quit on one without saying so.
#include <algorithm>
#include <fstream>

#include "GameFixture.h"
#include "core/Catalogue.h"
#include "core/DelayedButton.h"
#include "core/NumberText.h"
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

// The notice may show over any screen for its few seconds: it must hide no control (a
// button, a tab, a member of staff to greet) and no title or line of text (it covers only
// the purse, which it speaks for).
TEST_F(SaveNoticeTest, TheNoticeCoversNoControlAndNoTextOnAnyScreen) {
  using Notice = game::SaveFailedNotice;
  const auto everyItemAtItsCap = [this] {
    game::forEachItem([this](game::ItemId id) { state().meunlevel[id] = game::capOf(state(), id); });
  };
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Screen> screens = {
      {"the shop", [] {}},
      {"the hub", [this] { clickKind("HubButton"); }},
      {"a purchase page",
       [this] {
         clickKind("HubButton");
         frames(3);
         clickKind("CategoryButton", 3);
       }},
      {"the book's menus", [this] { clickKind("InfoBookButton"); }},
      {"the book's staff",
       [this] {
         clickKind("InfoBookButton");
         frames(3);
         clickKind("BookTab", 2);
       }},
      {"the settings",
       [this] {
         clickKind("InfoBookButton");
         frames(3);
         clickKind("SettingsTabButton");
       }},
      {"the radio panel", [this] { clickKind("RadioButton"); }},
      {"the fever",
       [this] {
         clickKind("RadioButton");
         frames(40);
         clickKind("RadioStartButton");
       }},
      {"the drinks panel",
       [this] {
         game->ads().primaryAvailable = true;
         frames(150);
         clickKind("DrinkButton");
       }},
      {"the quit question", [this] { game::openExitDialog(world()); }},
      {"the congratulation", [&] { everyItemAtItsCap(); }},
      {"the intro", [this] { world().gotoRoom(game::kIntroRoom); }},
      {"the ending's words", [this] { world().gotoRoom(game::kEndingRoom); }},
  };
  int controls = 0, texts = 0;  // looked at, over every screen
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    game->restart();
    toMainRoom();
    state().goldinhave = 123456789;
    screen.open();
    frames(8);
    testing::internal::CaptureStderr();
    game::tellSaveFailed(world(), "the disk is full");
    testing::internal::GetCapturedStderr();
    frames(1);
    // The notice's box in room points.
    const double left = world().viewX + Notice::kBoxLeft, right = left + Notice::kBoxWidth;
    const double top = world().viewY + Notice::kBoxTop, bottom = top + Notice::kBoxHeight;
    for (const rt::Element* e : world().elements()) {
      if (!dynamic_cast<const game::DelayedButton*>(e) && e->kind() != "CrewMember") continue;
      ++controls;
      bool under = false;
      for (double px = left; px < right && !under; px += 2)
        for (double py = top; py < bottom && !under; py += 2) under = e->boxContains(px, py);
      EXPECT_FALSE(under) << e->kind() << " under the notice";
    }
    for (const auto& drawn : game->canvas().lastFrame()) {
      const auto* t = std::get_if<rt::TextDraw>(&drawn);
      if (!t || t->text == state().savefailed || t->text == game::groupDigits(state().goldinhave)) continue;
      ++texts;
      // The first line of the text, as high as its font, wherever it is anchored.
      const double size = testing_support::builtAssets().fonts().at(t->font).size * t->yscale;
      const double lineTop = t->valign == rt::VAlign::Top      ? t->y
                             : t->valign == rt::VAlign::Middle ? t->y - size / 2
                                                               : t->y - size;
      EXPECT_FALSE(lineTop < bottom && lineTop + size > top && t->x > left - 150 && t->x < right + 150)
          << "\"" << t->text << "\" at " << t->x << ", " << t->y;
    }
  }
  EXPECT_GT(controls, 50);
  EXPECT_GT(texts, 50);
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
