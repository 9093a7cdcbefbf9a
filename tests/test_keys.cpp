// The keys: Escape and back answer the quit question "no" and close an open panel, page or
// the book as its close button does; Enter answers "yes"; neither does anything over a
// fever. (On the story screens they are inert: test_leaving.)
#include <algorithm>

#include "BoosterFixture.h"
#include "core/SaveGame.h"
#include "game/Keys.h"
#include "screens/main/ExitDialog.h"

using testing_support::BoosterFixture;

namespace {

class KeysTest : public BoosterFixture {
 protected:
  // The purse in the slot; -1 while nothing is saved.
  double savedPurse() {
    const auto text = game->storage().read("savegame");
    return text && !text->empty() ? game::decodeSave(*text)["state"]["goldinhave"].get<double>() : -1;
  }
};

TEST_F(KeysTest, OverTheQuitQuestionBackAnswersNoAndEnterYesBothSaving) {
  state().goldincome = 0;  // so the purse saved is the purse set
  for (const bool enter : {false, true}) {
    SCOPED_TRACE(enter ? "Enter" : "back");
    game::pressBack(world());
    frames(1);
    ASSERT_EQ(count("ExitDialog"), 1);
    state().goldinhave = enter ? 777 : 4242;
    enter ? game::pressEnter(world()) : game::pressBack(world());
    for (const char* kind : {"ExitDialog", "ExitNoButton", "ExitYesButton", "PanelBackdrop"})
      EXPECT_EQ(count(kind), 0) << kind;
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_EQ(savedPurse(), state().goldinhave);
    EXPECT_EQ(game->device().quitRequested, enter);
  }
}

// What the key leaves behind is what a click on the panel's own close button leaves: the
// same elements, the same sounds, the same save.
TEST_F(KeysTest, BackClosesWhatIsOpenAsItsCloseButtonDoes) {
  struct Case {
    const char* bar;
    const char* inside;  // a second button that opens what lies inside, or null
    const char* close;
    const char* open;  // what the key must close
    bool saves;
  };
  struct Outcome {
    std::vector<std::string> kinds, sounds;
    double backpanonoff, savedPurse;
    bool operator==(const Outcome&) const = default;
  };
  const auto closeBy = [this](const Case& c, bool key) {
    freshGame();
    state().goldincome = 0;
    openFromBar(c.bar, c.inside);
    EXPECT_EQ(count(c.open), 1);
    state().goldinhave = 4321;
    game->audio().takeEvents();
    game::pressEnter(world());  // answers nothing here
    frames(1);
    EXPECT_EQ(count(c.open), 1) << "Enter closes nothing";
    if (key) {
      game::pressBack(world());
      frames(2);
    } else {
      clickKind(c.close);
    }
    frames(3);
    Outcome out{{}, {}, state().backpanonoff, savedPurse()};
    for (const auto* e : world().elements()) out.kinds.push_back(e->kind());
    std::sort(out.kinds.begin(), out.kinds.end());
    for (const auto& e : game->audio().takeEvents()) out.sounds.push_back(e.event + " " + e.sound);
    return out;
  };
  for (const Case& c : {Case{"HubButton", nullptr, "HubCloseButton", "BusinessHub", true},
                        Case{"HubButton", "CategoryButton", "PageCloseButton", "PurchasePage", true},
                        Case{"InfoBookButton", nullptr, "BookCloseButton", "InfoBook", true},
                        Case{"InfoBookButton", "SettingsTabButton", "BookCloseButton", "SettingsPage", true},
                        Case{"RadioButton", nullptr, "RadioCloseButton", "RadioPanel", false},
                        Case{"DrinkButton", nullptr, "DrinksCloseButton", "DrinksPanel", false}}) {
    SCOPED_TRACE(c.open);
    const Outcome clicked = closeBy(c, false);
    const Outcome keyed = closeBy(c, true);
    EXPECT_EQ(count(c.open), 0);
    EXPECT_EQ(count("ExitDialog"), 0);
    EXPECT_EQ(keyed.backpanonoff, 0);
    EXPECT_EQ(keyed.savedPurse == 4321, c.saves);
    EXPECT_NE(std::find(keyed.sounds.begin(), keyed.sounds.end(), "play e_mbtn"), keyed.sounds.end());
    EXPECT_EQ(keyed.kinds, clicked.kinds);
    EXPECT_EQ(keyed.sounds, clicked.sounds);
    EXPECT_EQ(keyed.savedPurse, clicked.savedPurse);
  }
}

// A panel closed by the key in the 3 frames before its offered button acts spends nothing.
TEST_F(KeysTest, BackJustBeforeABoosterStartsSpendsNoUse) {
  openRadio();
  game::pressBack(world());
  clickKind("RadioStartButton");
  frames(4);
  EXPECT_EQ(count("RadioPanel") + count("FeverMode"), 0);
  EXPECT_EQ(state().FeverCount, 1);
}

TEST_F(KeysTest, OverAFeverNeitherKeyDoesAnything) {
  openRadio();
  startFever();
  game::pressBack(world());
  game::pressEnter(world());
  frames(5);
  EXPECT_EQ(count("FeverMode"), 1);
  EXPECT_EQ(count("ExitDialog"), 0);
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_FALSE(game->device().quitRequested);
}

}  // namespace
