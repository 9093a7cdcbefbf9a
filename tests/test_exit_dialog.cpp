// The quit question, its two answers and what opens it.
#include "GameFixture.h"
#include "core/SaveGame.h"
#include "screens/main/ExitDialog.h"
#include "text/TextTables.h"

using testing_support::GameFixture;

namespace {

// Answers the quit question by simulated clicks and then reads the stored save back, so that what
// was written is checked apart from the live state. Tests start in the main room with no income
// and ask either through openExitDialog or through askToLeave, which first looks at backpanonoff,
// the flag that is 1 while something covers the main screen. Quitting here raises quitRequested on
// the test device, so a test can go on to restart the game and load what was saved.
class ExitDialogTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
    state().goldincome = 0;  // so the purse saved is the purse set
  }
  // Reads the slot itself, not the running game. Something must have been saved before the call,
  // because the result of the read is dereferenced at once.
  double savedPurse() { return game::decodeSave(*game->storage().read("savegame"))["state"]["goldinhave"]; }
};

TEST_F(ExitDialogTest, NoClosesEverythingItOpenedAndSaves) {
  ASSERT_TRUE(game::openExitDialog(world()));
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_EQ(count("PanelBackdrop"), 1);
  // Set after the question is up, so 4242 can reach the slot only through the save made by
  // answering no.
  state().goldinhave = 4242;
  pressKind("ExitNoButton");
  frames(1);
  // The button shows its pressed picture while held; the answer itself comes with the release.
  EXPECT_EQ(world().byKind("ExitNoButton")[0]->image, 1);
  releaseKind("ExitNoButton");
  frames(1);
  for (const char* kind : {"ExitDialog", "ExitNoButton", "ExitYesButton", "PanelBackdrop"})
    EXPECT_EQ(count(kind), 0) << kind;
  EXPECT_EQ(state().backpanonoff, 0);
  EXPECT_EQ(savedPurse(), 4242);
  EXPECT_FALSE(game->device().quitRequested);
}

TEST_F(ExitDialogTest, YesSavesThenEndsTheGameAndARestartComesBackThere) {
  game::openExitDialog(world());
  state().goldinhave = 777;
  clickKind("ExitYesButton");
  EXPECT_TRUE(game->device().quitRequested);
  EXPECT_EQ(savedPurse(), 777);
  // Restarting loads from storage, so the 777 below has travelled through the save and back.
  game->restart();
  throughStartScreen();
  EXPECT_EQ(state().goldinhave, 777);
}

TEST_F(ExitDialogTest, YesSavesTheGameAsItGoesOnWithoutTheQuestion) {
  game::openExitDialog(world());
  clickKind("ExitYesButton");
  const auto saved = game::decodeSave(*game->storage().read("savegame"));
  for (const auto& e : saved["world"]["elements"]) {
    EXPECT_NE(e["kind"], "ExitDialog");
    EXPECT_NE(e["kind"], "PanelBackdrop");
  }
  // The flag has to agree with the elements: a saved 1 without the dialog would leave the shop
  // covered with nothing there to close.
  EXPECT_EQ(saved["state"]["backpanonoff"], 0);
}

TEST_F(ExitDialogTest, AQuestionSavedByAnEarlierVersionIsGoneAfterARestart) {
  // Earlier versions saved "yes" with the dialog still open and the shop already uncovered.
  game::openExitDialog(world());
  // Opening the dialog set this to 1; putting it back to 0 while the dialog's elements remain
  // gives the mismatched save this test needs.
  state().backpanonoff = 0;
  ASSERT_TRUE(game::saveGame(world()));
  game->restart();
  throughStartScreen();
  frames(1);
  for (const char* kind : {"ExitDialog", "ExitNoButton", "ExitYesButton", "PanelBackdrop"})
    EXPECT_EQ(count(kind), 0) << kind;
  EXPECT_EQ(state().backpanonoff, 0);
  // The hub opens over its own backdrop and keeps it.
  clickKind("HubButton");
  frames(3);
  EXPECT_EQ(count("BusinessHub"), 1);
  EXPECT_EQ(count("PanelBackdrop"), 1);
  EXPECT_EQ(state().backpanonoff, 1);
}

TEST_F(ExitDialogTest, WhenTheSystemEndsTheGameTheShopIsSavedAsItGoesOnWithoutAsking) {
  enum class Open { Nothing, Dialog, Hub, Intro };
  for (Open open : {Open::Nothing, Open::Dialog, Open::Hub, Open::Intro}) {
    SCOPED_TRACE(static_cast<int>(open));
    // A reference save, compared byte for byte in the intro case.
    game::saveGame(world());
    const auto before = *game->storage().read("savegame");
    if (open == Open::Dialog) game::openExitDialog(world());
    if (open == Open::Hub) {
      clickKind("HubButton");
      frames(3);
    }
    if (open == Open::Intro) {
      world().gotoNextRoom();
      frames(1);
    }
    // Makes the live purse differ from the reference save, so an unchanged slot proves that
    // nothing was written and a changed one that the save is new.
    state().goldinhave += 1000;
    game::leaveNow(world());
    EXPECT_TRUE(game->device().quitRequested);
    const auto after = *game->storage().read("savegame");
    if (open == Open::Intro) {
      EXPECT_EQ(after, before) << "a story screen is not saved";
    } else {
      const auto doc = game::decodeSave(after);
      EXPECT_EQ(doc["state"]["goldinhave"], state().goldinhave);
      // An open hub is kept in the save together with its cover, while the quit question is
      // dropped and its cover with it.
      EXPECT_EQ(doc["state"]["backpanonoff"], open == Open::Hub ? 1 : 0);
      for (const auto& e : doc["world"]["elements"]) EXPECT_NE(e["kind"], "ExitDialog");
    }
    for (const auto& f : std::filesystem::directory_iterator(saveDir)) std::filesystem::remove(f.path());
    boot();  // a new game, for the next case
    toMainRoom();
  }
}

TEST_F(ExitDialogTest, TheQuestionAndAnswersSpeakThePlayersLanguage) {
  game::openExitDialog(world());
  const std::pair<int, std::vector<std::string>> languages[] = {{0, {"게임을 종료하시겠습니까?", "아니요", "예"}},
                                                                {1, {"Quit the game?", "No", "Yes"}}};
  for (const auto& [language, words] : languages) {
    state().languagepick = language;
    // The labels come from tables, so changing languagepick needs a rebuild before the next frame
    // draws the new words.
    game::buildTextTables(state(), state().languagepick);
    frames(1);
    std::vector<std::string> texts;
    for (const auto& e : game->canvas().lastFrame())
      if (const auto* t = std::get_if<rt::TextDraw>(&e)) texts.push_back(t->text);
    for (const auto& word : words)
      EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end()) << language << ": " << word;
  }
}

TEST_F(ExitDialogTest, UnderACoverOnlyTheWindowCloseLeavesAndItSavesAndQuits) {
  // Only the flag is set, with no panel behind it: askToLeave decides by the flag.
  state().backpanonoff = 1;
  game::askToLeave(world(), false);
  EXPECT_EQ(count("ExitDialog"), 0);
  EXPECT_FALSE(game->device().quitRequested);
  state().goldinhave = 99;
  game::askToLeave(world(), true);
  EXPECT_TRUE(game->device().quitRequested);
  EXPECT_EQ(savedPurse(), 99);
}

TEST_F(ExitDialogTest, OnTheOpenMainScreenEveryWayOfLeavingAsksFirst) {
  for (bool force : {false, true}) {
    game::askToLeave(world(), force);
    EXPECT_EQ(count("ExitDialog"), 1);
    EXPECT_FALSE(game->device().quitRequested);
    // Answering no uncovers the shop again; otherwise the second round, with force true, would
    // quit without asking.
    clickKind("ExitNoButton");
  }
}

}  // namespace
