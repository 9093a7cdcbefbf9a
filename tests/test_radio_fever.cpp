// The radio fever through the real frame loop: the day's ten fevers and the advertisement
// top-up, the daily reset, the cool-down line, the fever's taps, scene, music and end,
// and a fever across a save and restart.
#include "BoosterFixture.h"
#include "boosters/RadioButton.h"
#include "boosters/RadioPanel.h"
#include "core/SaveGame.h"
#include "screens/main/TapMark.h"

using testing_support::BoosterFixture;

namespace {

class RadioFeverTest : public BoosterFixture {
 protected:
  std::string usesLine(int left) { return "남은 횟수: " + std::to_string(left); }
  void runOneFever() {
    openRadio();
    startFever();
    EXPECT_EQ(runUntilGone("FeverMode"), game::FeverMode::kFrames);
  }
};

TEST_F(RadioFeverTest, TenFeversADayThenAnAdvertisementGivesTwoMore) {
  game->ads().secondaryAvailable = true;
  for (int i = 1; i <= 10; ++i) {
    openRadio();
    EXPECT_TRUE(drew(usesLine(11 - i))) << i;
    startFever();
    runUntilGone("FeverMode");
    EXPECT_EQ(state().FeverCount, i + 1);
  }
  EXPECT_EQ(state().Feveruseday, 15);
  EXPECT_EQ(state().Feverusemonth, 1);

  // The eleventh release plays the video; the panel opens with nothing to offer.
  game->ads().takeCalls();
  openRadio();
  EXPECT_EQ(count("RadioPanel"), 1);
  EXPECT_EQ(count("RadioStartButton"), 0);
  EXPECT_TRUE(drew("내일 만나요"));
  bool shown = false;
  for (const auto& c : game->ads().takeCalls()) shown = shown || (c.service == "SecondaryVideoAds" && c.call == "show");
  EXPECT_TRUE(shown);
  frames(60);
  EXPECT_EQ(state().FeverCount, 11) << "a video closed early sends no notice and grants nothing";

  // Watched to its end: the notice arrives and the open panel offers two more.
  world().notify(rt::Notice{rt::kSecondaryVideoCompleted});
  frames(1);
  EXPECT_EQ(state().FeverCount, 9);
  frames(1);
  EXPECT_TRUE(drew(usesLine(2)));
  startFever();
  runUntilGone("FeverMode");
  runOneFever();
  EXPECT_EQ(state().FeverCount, 11);

  // Without a video, a ready interstitial gives the two at once.
  game->ads().secondaryAvailable = false;
  game->ads().interstitialReady = true;
  openRadio();
  EXPECT_EQ(state().FeverCount, 9);
  EXPECT_EQ(count("RadioStartButton"), 1);
}

TEST_F(RadioFeverTest, ANewDayIsTheMonthAndDayOnly) {
  struct Case {
    int month, day;
    bool reset;
  };
  game->ads().secondaryAvailable = game->ads().interstitialReady = false;
  for (const Case c : {Case{1, 16, true}, Case{2, 15, true}, Case{3, 1, true},
                       Case{1, 15, false}}) {  // the last: the same day, a year later
    state().FeverCount = 11;
    state().Feveruseday = 15;
    state().Feverusemonth = 1;
    setClock(c.month, c.day);
    openRadio();
    EXPECT_EQ(state().FeverCount, c.reset ? 1 : 11) << c.month << "/" << c.day;
    EXPECT_EQ(count("RadioStartButton"), c.reset ? 1 : 0);
    clickKind("RadioCloseButton");
    frames(3);
  }
}

TEST_F(RadioFeverTest, TheCoolDownLineShowsUntilTheButtonIsOffered) {
  state().dftime = 1;  // as at launch, and right after a fever (0)
  openRadio();
  EXPECT_TRUE(drew("남은 시간: 0초"));
  EXPECT_EQ(count("RadioStartButton"), 0);
  int waited = 5;  // the click and the button's 3 frames
  while (count("RadioStartButton") == 0 && waited < 100) {
    frames(1);
    ++waited;
  }
  EXPECT_EQ(waited, 31) << "the button comes with the first frame below 0";
  EXPECT_EQ(state().dftime, -1) << "held at -1 while the panel is open";

  state().languagepick = 1;
  game::buildTextTables(state(), 1);
  state().dftime = 1;
  frames(1);
  EXPECT_TRUE(drew("Remaining: 0s"));
}

// The income of a 900-frame stretch that holds a whole fever, its start and its end: the
// shop's own payments every 30 frames without the buff; with it, the buff's, then the
// fever's from its first frame, then the buff's again from the frame the fever ends.
TEST_F(RadioFeverTest, AFeverPaysByTheRulesWithAndWithoutTheBuff) {
  using game::TapMark;
  struct Case {
    bool buff;
    double perPayment, perTap;  // times the income per tap
    TapMark::Variant mark;
  };
  for (const Case c : {Case{false, 2, 2, TapMark::Variant::Double}, Case{true, 4, 4, TapMark::Variant::Quadruple}}) {
    SCOPED_TRACE(c.buff ? "with the buff" : "without the buff");
    freshGame();
    state().goldincome = 7;
    if (c.buff) {
      openDrinks();
      startBuff();
    }
    openRadio();
    frames(17);  // any phase of the 30-frame payments
    const double before = state().goldinhave;
    clickKind("RadioStartButton");
    frames(3);
    ASSERT_EQ(count("FeverMode"), 1);
    const int taps = 6;
    for (int i = 0; i < taps; ++i) tapAt(120 + 40 * i, 900);  // on the bottom bar too: anywhere
    const auto marks = world().all<TapMark>();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back()->variant, c.mark);
    frames(900 - 5 - 2 * taps);
    EXPECT_EQ(count("FeverMode"), 0);
    EXPECT_EQ(state().goldinhave, before + 7 * (30 * c.perPayment + taps * c.perTap));
  }
}

TEST_F(RadioFeverTest, TheFeverSceneLiesOverTheShopWhoseCookStillWorks) {
  openRadio();
  startFever();
  frames(1);
  EXPECT_TRUE(drewSprite("spr_bg2"));
  EXPECT_TRUE(drewSprite("spr_bg1"));
  EXPECT_TRUE(drewSprite("spr_ball"));
  EXPECT_TRUE(drewSprite("spr_main_character"));
  std::vector<double> pulse;
  for (int i = 0; i < 11; ++i) {
    pulse.push_back(fever()->pulse);
    frames(1);
  }
  EXPECT_EQ(pulse.front(), pulse.back());
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_EQ(state().fever, 1);
}

TEST_F(RadioFeverTest, HoweverAFeverEndsTheShopAndItsMusicComeBack) {
  struct Case {
    bool byItsTime;
    bool music;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << "by its time " << c.byItsTime << ", music " << c.music);
    state().soundbgmon = c.music ? 1 : 0;
    openRadio();
    game->audio().takeEvents();
    startFever();
    EXPECT_EQ(game->audio().isPlaying("bgm03"), c.music);
    EXPECT_FALSE(game->audio().isPlaying("bgm00"));
    if (c.byItsTime) {
      runUntilGone("FeverMode");
    } else {
      frames(40);
      world().destroyKind("FeverMode");  // what the hub's, the book's and the panels' close buttons do
    }
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_EQ(state().fever, 0);
    EXPECT_EQ(state().f_fefe, 0);
    EXPECT_NEAR(state().dftime, 0, 1.0 / 30 + 1e-9) << "the cool-down starts again from 0";
    EXPECT_EQ(world().first<game::RadioButton>()->image, 0);
    EXPECT_EQ(game->audio().isPlaying("bgm00"), c.music);
    EXPECT_FALSE(game->audio().isPlaying("bgm03"));
    const double purse = state().goldinhave;
    frames(2);
    tapAt(300, 500);
    EXPECT_GE(state().goldinhave, purse + state().goldincome) << "plain taps pay again";
  }
}

// Two bar buttons released within 3 frames of each other open one panel, not two stacked.
TEST_F(RadioFeverTest, TheRadioPanelDoesNotOpenOverAPanelThatOpenedFirst) {
  clickKind("DrinkButton");
  clickKind("RadioButton");
  frames(4);
  EXPECT_EQ(count("DrinksPanel"), 1);
  EXPECT_EQ(count("RadioPanel"), 0);
  EXPECT_EQ(world().first<game::RadioButton>()->image, 0);
}

TEST_F(RadioFeverTest, ADoubleReleaseOnTheStartButtonCountsOneFever) {
  openRadio();
  clickKind("RadioStartButton");
  clickKind("RadioStartButton");
  frames(3);
  EXPECT_EQ(state().FeverCount, 2);
  EXPECT_EQ(count("FeverMode"), 1);
}

// A panel closed in the 3 frames before its offered button acts takes the button with
// it: nothing starts, so nothing of the day's uses is spent, no slot stamped, no video.
TEST_F(RadioFeverTest, AStartButtonReleasedAsThePanelClosesSpendsNothing) {
  struct Case {
    const char* bar;
    const char* start;
    const char* close;
    const char* booster;
  };
  for (const Case c : {Case{"RadioButton", "RadioStartButton", "RadioCloseButton", "FeverMode"},
                       Case{"DrinkButton", "DrinkSlotButton", "DrinksCloseButton", "BuffMode"}}) {
    SCOPED_TRACE(c.start);
    freshGame();
    clickKind(c.bar);
    for (int i = 0; i < 200 && count(c.start) == 0; ++i) frames(1);
    ASSERT_EQ(count(c.start), 1);
    const game::GameState spent = state();
    game->ads().takeCalls();
    clickKind(c.close);
    clickKind(c.start);  // within the close button's 3 frames
    frames(4);
    EXPECT_EQ(count(c.booster), 0);
    EXPECT_EQ(count(c.start) + count(c.close), 0);
    EXPECT_EQ(state().backpanonoff, 0);
    EXPECT_EQ(state().FeverCount, spent.FeverCount);
    EXPECT_EQ(state().Feveruseday, spent.Feveruseday);
    EXPECT_EQ(state().DrinkCount, spent.DrinkCount);
    EXPECT_EQ(state().Drinkreset, spent.Drinkreset);
    EXPECT_EQ(state().currentday, spent.currentday);
    for (const auto& call : game->ads().takeCalls()) EXPECT_NE(call.call, "show video");
  }
}

TEST_F(RadioFeverTest, AFeverCarriesOnExactlyAfterASaveAndRestart) {
  openRadio();
  startFever();
  for (int i = 0; i < 5; ++i) tapAt(200, 400);
  frames(90);
  const int left = fever()->timer(game::FeverMode::kEndTimer);
  const auto savedFever = snapshotOf("FeverMode");
  ASSERT_TRUE(game::saveGame(world()));
  const double purse = state().goldinhave;

  game->restart();
  throughStartScreen();
  ASSERT_EQ(count("FeverMode"), 1);
  EXPECT_EQ(snapshotOf("FeverMode"), savedFever);
  EXPECT_EQ(state().goldinhave, purse);
  EXPECT_EQ(state().fever, 1);
  EXPECT_EQ(state().backpanonoff, 1);
  EXPECT_TRUE(game->audio().isPlaying("bgm03")) << "the fever's music, not the shop's";
  EXPECT_FALSE(game->audio().isPlaying("bgm00"));
  const double tally = fever()->afever;
  tapAt(300, 500);
  EXPECT_EQ(fever()->afever, tally + 2 * fever()->amoney) << "its taps pay on";
  EXPECT_EQ(runUntilGone("FeverMode") + 2, left);
  EXPECT_EQ(state().backpanonoff, 0);
  EXPECT_TRUE(game->audio().isPlaying("bgm00"));
  EXPECT_FALSE(game->audio().isPlaying("bgm03"));
  EXPECT_EQ(state().FeverCount, 2);
}

TEST_F(RadioFeverTest, AFeverStoppedBeforeAnySaveIsNotCounted) {
  game::saveGame(world());
  openRadio();
  startFever();
  frames(30);
  game->restart();
  throughStartScreen();
  EXPECT_EQ(state().FeverCount, 1);
  EXPECT_EQ(count("FeverMode"), 0);
  EXPECT_EQ(state().fever, 0);
  EXPECT_EQ(state().backpanonoff, 0);
}

}  // namespace
