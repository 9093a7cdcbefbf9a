// Where the boosters meet the rest of the economy: a purchase in the frame of a buff
// payment, in either order of the frame; a tap after a purchase; a fever starting and
// ending at every phase of the buff's payments; a fever that outlasts the buff.
#include "BoosterFixture.h"
#include "screens/business/BuyButton.h"
#include "screens/main/TapMark.h"

using testing_support::BoosterFixture;

namespace {

class BoosterInterplayTest : public BoosterFixture {
 protected:
  void openMenuPage() {
    clickKind("HubButton");
    frames(3);
    clickKind("CategoryButton", 0);
    frames(4);  // the list puts up its buy buttons while drawing
    ASSERT_GT(count("BuyButton"), 0);
  }
  // Presses the first buy button and releases it so that its purchase falls `offset`
  // frames after the buff's next 30-frame mark (negative: before it). Returns the
  // purse just before the frame of the earlier of the two, and the price.
  std::pair<double, double> buyAroundTheMark(int offset) {
    auto* b = world().first<game::BuyButton>();
    const double price = state().menumoney[b->item];
    pressKind("BuyButton");
    frames(1);
    // A release in the next frame buys 4 frames from now; the mark falls `due` from now.
    const int due = 4 - offset;
    for (int i = 0; i < 60 && buff()->timer(game::BuffMode::kPayTimer) != due; ++i) frames(1);
    const double before = state().goldinhave;
    releaseKind("BuyButton");
    return {before, price};
  }
};

TEST_F(BoosterInterplayTest, APurchaseInTheFrameOfABuffPaymentStandsWhateverTheOrder) {
  struct Case {
    bool buffFirst;  // the buff began before the page opened, so its timer runs first in a frame
    int offset;      // frames from the buff's mark to the purchase
  };
  for (const Case c : {Case{true, -1}, Case{true, 0}, Case{true, 1}, Case{false, -1}, Case{false, 0}, Case{false, 1}}) {
    SCOPED_TRACE(::testing::Message() << "buff first " << c.buffFirst << ", offset " << c.offset);
    freshGame();
    state().goldinhave = 1e6;
    if (c.buffFirst) {
      openDrinks();
      startBuff();
      openMenuPage();
    } else {
      openMenuPage();
      world().create<game::BuffMode>(game::BuffMode::kX, game::BuffMode::kY);
      frames(1);
    }
    const double incomeBefore = state().goldincome;
    const auto [before, price] = buyAroundTheMark(c.offset);
    frames(6);
    const double incomeAfter = state().goldincome;
    ASSERT_GT(incomeAfter, incomeBefore) << "bought";
    // The mark pays at the income per tap of its own frame: after a purchase in it.
    const double payment = 4 * (c.offset > 0 ? incomeBefore : incomeAfter);
    EXPECT_EQ(state().goldinhave, before - price + payment);
  }
}

TEST_F(BoosterInterplayTest, ATapAfterAPurchaseAddsToThePurseAndRefundsNothing) {
  state().goldinhave = 1e6;
  openDrinks();
  startBuff();
  openMenuPage();
  const double incomeBefore = state().goldincome;
  // The purchase comes right after a mark that took the purse into the buff's tally.
  const auto [before, price] = buyAroundTheMark(1);
  frames(4);
  clickKind("PageCloseButton");
  frames(3);
  ASSERT_EQ(state().backpanonoff, 0);
  tapAt(300, 500);
  ASSERT_LT(buff()->timer(game::BuffMode::kPayTimer), 25) << "still before the next mark";
  EXPECT_EQ(state().goldinhave, before - price + 4 * incomeBefore + 2 * state().goldincome);
}

// Every stretch of 30 frames holds one 30-frame payment, whether the buff or the fever
// makes it; a fever starting or ending at any phase of the buff's payments adds none and
// drops none.
TEST_F(BoosterInterplayTest, AFeverInsideABuffAtAnyPhaseNeitherAddsNorDropsAPayment) {
  openDrinks();
  startBuff();
  // Phase 25: the fever begins, and ends, in the frame of a mark.
  for (const int phase : {0, 1, 24, 25, 26, 29}) {
    SCOPED_TRACE(::testing::Message() << "phase " << phase);
    openRadio();
    for (int i = 0; i < 60 && buff()->timer(game::BuffMode::kPayTimer) != 30 - phase; ++i) frames(1);
    const double before = state().goldinhave;
    clickKind("RadioStartButton");
    frames(3);
    ASSERT_EQ(count("FeverMode"), 1);
    frames(600 - 5);
    ASSERT_EQ(count("FeverMode"), 0);
    EXPECT_EQ(state().goldinhave, before + 20 * 4 * state().goldincome);
  }
}

TEST_F(BoosterInterplayTest, AFeverThatOutlastsTheBuffFallsBackToDoubleTapsAndTheShopsIncome) {
  openDrinks();
  startBuff();
  frames(9004 - 1 - 200);  // 200 frames of buff left
  openRadio();
  startFever();
  runUntilGone("BuffMode");
  ASSERT_EQ(count("FeverMode"), 1);
  EXPECT_EQ(state().buff, 0);
  const double g = state().goldincome;
  const double before = state().goldinhave;
  tapAt(300, 500);
  const auto marks = world().all<game::TapMark>();
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.back()->variant, game::TapMark::Variant::Double);
  frames(58);  // 60 frames in all: two of the shop's own payments, no more of the buff's
  EXPECT_EQ(state().goldinhave, before + 2 * g + 2 * 2 * g);
}

}  // namespace
