// The controller's start-up, frame step, tap, timers and the start-up flow, driven
// through the real frame loop.
#include "GameFixture.h"
#include "core/Catalogue.h"
#include "core/Panel.h"
#include "core/PanelBackdrop.h"
#include "game/sys_global_code.h"
#include "screens/infobook/InfoBook.h"

using testing_support::GameFixture;

namespace {

// Boots the real game through the fixture and moves it by whole frames, reading the results from
// the shared state, the counts of live objects, and the recorded audio and ad calls. Tests reach
// the shop with toMainRoom(), or stop at throughStartScreen() to see the controller before its
// first frame. After that they set state fields directly to arrange a case and run just enough
// frames for the controller to react. Frame counts are exact, so a change in when something acts
// will show up here.
class ControllerTest : public GameFixture {
 protected:
  // Dereferences the first controller found, so call it only once the main room has created one.
  game::sys_global_code& controller() { return *world().first<game::sys_global_code>(); }
};

TEST_F(ControllerTest, AFirstLaunchPlaysTheIntroAndReachesTheMainRoomWithEveryDefault) {
  // toMainRoom() would be too late here: the defaults have to be read before the controller's
  // first payment changes the purse.
  throughStartScreen();
  // The controller came with the main room and has not had a frame yet.
  ASSERT_NE(world().first<game::sys_global_code>(), nullptr);
  const auto& s = state();
  EXPECT_EQ(s.goldinhave, 0);
  EXPECT_EQ(s.goldincome, 5);
  EXPECT_EQ(s.gameplay, 0);
  EXPECT_EQ(s.menu02tap, 1);
  EXPECT_EQ(s.dftime, 1);
  EXPECT_EQ(s.dbtime, 5);
  EXPECT_EQ(s.FeverCount, 1);
  EXPECT_EQ(s.Feveruseday, -1);
  EXPECT_EQ(s.DrinkCount, 1);
  EXPECT_EQ(s.currentmonth[20], -1);
  EXPECT_EQ(s.meunlevel[301], 1);
  EXPECT_EQ(s.ui(game::UiText::MenuCategory), "신메뉴 개발");
  EXPECT_TRUE(game->device().screenKeptOn);
  EXPECT_TRUE(game->audio().isPlaying("bgm00"));

  frames(1);  // the controller's first frame pays and moves on
  EXPECT_EQ(state().goldinhave, 10);
  EXPECT_EQ(state().gameplay, 2);
  EXPECT_EQ(room(), game::kIntroRoom);
  EXPECT_EQ(count("StartupReset"), 1);
  frames(6);
  EXPECT_EQ(count("StartupReset"), 0);
  EXPECT_EQ(state().backpanonoff, 1) << "the intro's first page keeps taps blocked";

  for (int page = 0; page < 5; ++page) {
    clickKind("IntroNextButton");
    frames(3);  // the button acts 3 frames after its release
  }
  frames(4);
  EXPECT_EQ(room(), game::kMainRoom);
  EXPECT_EQ(state().backpanonoff, 0);
  // The main room is entered twice, before and after the intro, and the second entry must not add
  // another controller.
  EXPECT_EQ(count("sys_global_code"), 1) << "created once";
}

TEST_F(ControllerTest, PassiveIncomeFallsEveryThirtyFramesAndATapPaysOnce) {
  toMainRoom();
  state().goldinhave = 0;
  std::vector<long> paidAt;
  double last = 0;
  // With a payment every 30 frames, 95 frames hold at least three wherever the timer stands at the
  // start: at the latest on frames 30, 60 and 90.
  for (int f = 0; f < 95; ++f) {
    frames(1);
    // Notes the frame of each change in the purse. Nothing else earns or spends here, so every
    // change is a passive payment.
    if (state().goldinhave != last) paidAt.push_back(world().frame());
    last = state().goldinhave;
  }
  ASSERT_GE(paidAt.size(), 3u);
  EXPECT_EQ(paidAt[1] - paidAt[0], 30);
  EXPECT_EQ(paidAt[2] - paidAt[1], 30);
  EXPECT_EQ(last, 10.0 * paidAt.size());

  // A tap right after a payment pays exactly the income per tap.
  while (controller().timer(game::sys_global_code::kIncomeTimer) < 5) frames(1);
  const double before = state().goldinhave;
  world().pointerDown(270, 500);
  frames(1);
  EXPECT_EQ(state().goldinhave, before + 5);
  EXPECT_EQ(count("TapMark"), 1);
  const auto& events = game->audio().events();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.sound == "e_tap"; }));
}

TEST_F(ControllerTest, ATapAtAnEmptySpawnerThrowsSixPiecesAndHoldsItBack) {
  toMainRoom();
  // Clears the pieces already in the air, so that the count after the tap is the tap's own six.
  world().destroyKind("FlyingPiece");
  controller().alba = 0;  // the frame begins with the spawner at 0
  world().pointerDown(270, 500);
  frames(1);
  EXPECT_EQ(count("FlyingPiece"), 6);
  EXPECT_EQ(controller().alba, -42);
  // No piece follows for the next 42 frames.
  world().pointerUp(270, 500);
  int thrown = 0;
  for (int f = 0; f < 42; ++f) {
    const int before = count("FlyingPiece");
    frames(1);
    // Pieces also disappear as they finish, so a falling count is taken as 0 and not subtracted
    // from the pieces thrown.
    thrown += std::max(0, count("FlyingPiece") - before);
  }
  EXPECT_EQ(thrown, 0);
  frames(8);
  EXPECT_GT(count("FlyingPiece"), 0);
}

TEST_F(ControllerTest, NoTapIsPaidUnderAPanelOrDuringTheBuff) {
  toMainRoom();
  struct Case {
    double backpanonoff, buff;
  };
  // Each case sets one condition and leaves the other at 0, so either must be enough to block the
  // tap.
  for (const Case c : {Case{1, 0}, Case{0, 1}}) {
    state().backpanonoff = c.backpanonoff;
    state().buff = c.buff;
    const double purse = state().goldinhave, alba = controller().alba;
    // Calls the handler directly without running a frame, so neither passive income nor the
    // spawner can change the values compared.
    controller().onPressAnywhere(300, 500);
    EXPECT_EQ(state().goldinhave, purse);
    EXPECT_EQ(controller().alba, alba);
  }
  // The buff stops the passive income too; the first frame after it pays at once.
  state().backpanonoff = 0;
  state().buff = 1;
  const double purse = state().goldinhave;
  // Sixty frames would normally bring two payments.
  frames(60);
  EXPECT_EQ(state().goldinhave, purse);
  state().buff = 0;
  frames(1);
  EXPECT_EQ(state().goldinhave, purse + 10);
}

TEST_F(ControllerTest, TheEndingTriggerActsOnceInAGamesLife) {
  toMainRoom();
  // Sets up by hand what an open panel leaves in the main room: the backdrop and the blocked taps.
  world().create<game::PanelBackdrop>(102, 0);
  state().backpanonoff = 1;
  game::forEachItem([&](game::ItemId id) { state().meunlevel[id] = game::capOf(state(), id); });
  frames(1);
  EXPECT_EQ(state().ending, 0) << "the trigger acts the frame after the condition was seen";
  frames(1);
  EXPECT_EQ(state().ending, 1);
  EXPECT_EQ(count("EndingPanel"), 1);
  EXPECT_EQ(count("PanelBackdrop"), 1) << "the main screen stays dimmed behind the panel";
  EXPECT_EQ(state().backpanonoff, 1);
  // All items are still at their caps, so the condition holds for the next 30 frames and still
  // must not bring the panel back.
  world().destroyKind("EndingPanel");
  frames(30);
  EXPECT_EQ(count("EndingPanel"), 0);
}

TEST_F(ControllerTest, CloseAllPanelsTakesTheBackdropOnlyWhenAsked) {
  toMainRoom();
  for (bool withBackdrop : {false, true}) {
    world().create<game::InfoBook>(372, 490);  // with its backdrop, tabs and close button
    game::closeAllPanels(world(), withBackdrop);
    for (const char* kind : {"InfoBook", "BookTab", "BookCloseButton", "SettingsTabButton"})
      EXPECT_EQ(count(kind), 0) << kind;
    EXPECT_EQ(count("PanelBackdrop"), withBackdrop ? 0 : 1);
    // Removes the backdrop left by the first round, so the second starts without one.
    world().destroyKind("PanelBackdrop");
  }
  EXPECT_EQ(count("TopBar"), 1) << "the main screen itself stays";
  EXPECT_EQ(count("MainCharacter"), 1);
}

TEST_F(ControllerTest, MusicOffIsEnforcedEveryFrame) {
  toMainRoom();
  state().soundbgmon = 0;
  frames(1);
  EXPECT_FALSE(game->audio().isPlaying("bgm00"));
  // Starts the music without touching the setting. If the controller acted only when the setting
  // changed, it would keep playing.
  game->audio().play("bgm00", true);
  frames(1);
  EXPECT_FALSE(game->audio().isPlaying("bgm00"));
}

TEST_F(ControllerTest, TheBannerIsPlacedAtTheBottomCentreOnPhonesOnly) {
  throughStartScreen();
  bool moved = false;
  for (const auto& call : game->ads().calls())
    if (call.service == "BannerAds" && call.call == "move banner") {
      moved = true;
      EXPECT_EQ(call.args, (std::vector<std::string>{"110", "910"}));
    }
  EXPECT_TRUE(moved);

  // Boots a second game for another platform, whose record of ad calls must stay empty from start
  // to shop.
  boot(rt::Platform::Other);
  throughStartScreen();
  EXPECT_TRUE(game->ads().calls().empty());
}

}  // namespace
