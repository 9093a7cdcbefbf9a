// Every way of leaving from every screen, then starting again: the game comes back as a
// playable shop with what was saved, and nothing but the shop is ever written to the slot.
#include "GameFixture.h"
#include "core/SaveGame.h"
#include "game/Keys.h"
#include "screens/main/ExitDialog.h"

using testing_support::GameFixture;

namespace {

// The order matters: name() uses the enumerator's value as an index into kWhere, so a new screen
// needs its string at the same position there and its own case in goTo().
enum class Where { StartScreen, IntroPage, Shop, Hub, PurchasePage, QuitDialog, Ending };
// Indexes kHow in name() the same way. AnswerNo and AnswerYes click buttons of the quit question,
// so they are paired only with QuitDialog.
enum class How { Back, Enter, CloseWindow, Kill, AnswerNo, AnswerYes };

struct Case {
  Where where;
  int page;  // for IntroPage: pages turned before leaving
  How how;
};

// Builds the test's name, which must be unique within the suite. The page number goes in for
// IntroPage alone: page 3 left by CloseWindow gives "IntroPage3_CloseWindow", while the shop left
// by Kill gives "Shop_Kill".
std::string name(const Case& c) {
  static const char* const kWhere[] = {"StartScreen",  "IntroPage",  "Shop",  "Hub",
                                       "PurchasePage", "QuitDialog", "Ending"};
  static const char* const kHow[] = {"Back", "Enter", "CloseWindow", "Kill", "No", "Yes"};
  std::string out = kWhere[static_cast<int>(c.where)];
  if (c.where == Where::IntroPage) out += std::to_string(c.page);
  return out + "_" + kHow[static_cast<int>(c.how)];
}

class LeavingTest : public GameFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // The player's shop, as today's game saved it.
  void SetUp() override {
    GameFixture::SetUp();
    // With no overwrite option copy_file throws if the target exists, so the slot must still be
    // empty after the base SetUp.
    std::filesystem::copy_file(std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "save-2026-12-shop.json",
                               saveDir / "savegame");
    // The game is already running by now; it has to restart to pick up the save just copied in.
    startAgain();
    purse = state().goldinhave;
  }
  void startAgain() {
    game->restart();
    throughStartScreen();
    frames(2);
  }
  void turnIntroPage() {
    clickKind("IntroNextButton");
    frames(3);
  }
  void goTo(const Case& c) {
    switch (c.where) {
      case Where::StartScreen:
        // Restarts without throughStartScreen(), which is what keeps the game on the start screen.
        game->restart();
        frames(50);
        return;
      case Where::IntroPage:
        world().gotoNextRoom();  // as "Play intro" does
        frames(1);
        ASSERT_EQ(room(), game::kIntroRoom);
        for (int p = 0; p < c.page; ++p) turnIntroPage();
        frames(310);  // long enough for the periodic save to fall here
        return;
      case Where::Ending:
        world().gotoRoom(game::kEndingRoom);  // as "Play ending" does
        frames(310);
        return;
      // SetUp() already ended in the shop.
      case Where::Shop:
        return;
      case Where::QuitDialog:
        game::pressBack(world());
        frames(1);
        ASSERT_EQ(count("ExitDialog"), 1);
        return;
      case Where::PurchasePage:
      // The page is reached through the hub, so both cases share the first steps and PurchasePage
      // goes one click further.
      case Where::Hub:
        clickKind("HubButton");
        frames(3);
        ASSERT_EQ(count("BusinessHub"), 1);
        if (c.where == Where::PurchasePage) {
          clickKind("CategoryButton");
          frames(3);
          ASSERT_EQ(count("PurchasePage"), 1);
        }
        return;
    }
  }
  void leave(const Case& c) {
    switch (c.how) {
      case How::Back:
        game::pressBack(world());
        break;
      case How::Enter:
        game::pressEnter(world());
        break;
      case How::CloseWindow:
        game::askToLeave(world(), true);
        break;
      case How::AnswerNo:
        clickKind("ExitNoButton");
        break;
      case How::AnswerYes:
        clickKind("ExitYesButton");
        EXPECT_TRUE(game->device().quitRequested);
        break;
      // Nothing is asked of the game: the restart in startAgain() is what cuts it off, so only
      // what was saved earlier can come back.
      case How::Kill:
        break;
    }
    frames(1);
  }
  // Whatever is in the slot is the shop, without the quit question.
  void expectSlotHoldsTheShop() {
    const auto text = game->storage().read("savegame");
    ASSERT_TRUE(text);
    const auto doc = game::decodeSave(*text);
    EXPECT_EQ(doc["world"]["room"], game::kMainRoom);
    for (const auto& e : doc["world"]["elements"]) EXPECT_NE(e["kind"], "ExitDialog");
  }
  double purse = 0;
};

TEST_P(LeavingTest, TheGameComesBackAsThePlayableShopWithItsProgress) {
  const Case c = GetParam();
  goTo(c);
  leave(c);
  // Checked before startAgain(), so that it sees the slot as the leaving left it and not as a new
  // launch may have rewritten it.
  expectSlotHoldsTheShop();
  const bool story = c.where == Where::StartScreen || c.where == Where::IntroPage || c.where == Where::Ending;
  if (story) {
    EXPECT_EQ(count("ExitDialog"), 0) << "no quit question over a story screen";
    EXPECT_EQ(game->device().quitRequested, c.how == How::CloseWindow);
  }

  startAgain();  // the player's next launch, however the last one ended
  ASSERT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(count("sys_global_code"), 1);
  EXPECT_EQ(count("TopBar"), 1);
  EXPECT_EQ(count("ExitDialog"), 0);
  EXPECT_EQ(state().meunlevel[1], 2);
  EXPECT_EQ(state().meunlevel[201], 1);
  // At least, not equal: income may have been added while frames ran.
  EXPECT_GE(state().goldinhave, purse);
  // Playable: close what was left open, and a tap pays.
  for (const char* close : {"PageCloseButton", "HubCloseButton"})
    if (count(close) > 0) {
      clickKind(close);
      frames(3);
    }
  EXPECT_EQ(state().backpanonoff, 0);
  const double before = state().goldinhave;
  tapAt(300, 500);
  EXPECT_GE(state().goldinhave, before + state().goldincome);
}

// Four ways from each of eleven places (the start screen, five intro pages, five others) make 44
// cases, and the two answers to the quit question bring them to 46.
std::vector<Case> everyWayFromEveryScreen() {
  std::vector<Case> out;
  for (How how : {How::Back, How::Enter, How::CloseWindow, How::Kill}) {
    out.push_back({Where::StartScreen, 0, how});
    for (int page = 0; page < 5; ++page) out.push_back({Where::IntroPage, page, how});
    for (Where w : {Where::Shop, Where::Hub, Where::PurchasePage, Where::QuitDialog, Where::Ending})
      out.push_back({w, 0, how});
  }
  out.push_back({Where::QuitDialog, 0, How::AnswerNo});
  out.push_back({Where::QuitDialog, 0, How::AnswerYes});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingTest, ::testing::ValuesIn(everyWayFromEveryScreen()),
                         [](const auto& info) { return name(info.param); });

}  // namespace
