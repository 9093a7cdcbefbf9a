// Where the boosters meet the rest of the economy: a purchase in the frame of a buff
// payment, in either order of the frame; a tap after a purchase; a fever starting at any
// phase of the buff's payments; a fever that outlasts the buff.
#include <algorithm>
#include <fstream>

#include "BoosterFixture.h"
#include "core/SaveGame.h"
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

// A fever inside the buff pays the buff's four times on its own schedule, whatever the
// phase of the buff's payments it starts at: in its first frame, then every 30 frames;
// once it is over, the buff's gate, opened meanwhile, pays in the next frame.
TEST_F(BoosterInterplayTest, AFeverInsideABuffPaysFromItsFirstFrameThenTheBuffAtOnce) {
  openDrinks();
  startBuff();
  const double pay = 4 * state().goldincome;
  struct Case {
    int timerAtClick;  // the buff's pay timer as the start button is pressed
    int phase;         // frames from the buff's last payment to the fever's first frame
  };
  for (const Case c : {Case{5, 0}, Case{4, 1}, Case{20, 15}, Case{6, 29}}) {
    SCOPED_TRACE(::testing::Message() << "phase " << c.phase);
    openRadio();
    std::vector<long> paid;  // the frames of the payments
    long feverFrom = -1;
    const auto frame = [&] {
      const double before = state().goldinhave;
      frames(1);
      if (feverFrom < 0 && count("FeverMode") == 1) feverFrom = world().frame();
      if (state().goldinhave == before) return;
      EXPECT_EQ(state().goldinhave, before + pay) << "frame " << world().frame();
      paid.push_back(world().frame());
    };
    for (int i = 0; i < 30; ++i) frame();  // a payment of the buff before the fever
    for (int i = 0; i < 60 && buff()->timer(game::BuffMode::kPayTimer) != c.timerAtClick; ++i) frame();
    pressKind("RadioStartButton");
    frame();
    releaseKind("RadioStartButton");
    for (int i = 0; i < 420; ++i) frame();
    ASSERT_GE(feverFrom, 0);
    std::vector<long> fromFever, expected;
    for (const long f : paid)
      if (f >= feverFrom) fromFever.push_back(f - feverFrom);
    for (long f = 0; f <= world().frame() - feverFrom; f += 30) expected.push_back(f);
    EXPECT_EQ(fromFever, expected);
    const auto lastBefore = std::find_if(paid.rbegin(), paid.rend(), [&](long f) { return f < feverFrom; });
    ASSERT_NE(lastBefore, paid.rend());
    EXPECT_EQ((feverFrom - *lastBefore) % 30, c.phase);
  }
}

// A fever inside a buff saved before the fever kept a schedule of its own paid at the
// buff's marks: restored, it goes on from the buff's next mark, neither at once nor late.
TEST_F(BoosterInterplayTest, AFeverInsideABuffFromAnEarlierSaveGoesOnFromTheBuffsNextMark) {
  std::ifstream in(std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "seeds" / "fever-inside-buff.json");
  auto doc = game::decodeSave({std::istreambuf_iterator<char>(in), {}});
  for (auto& e : doc["world"]["elements"])
    if (e["kind"] == "FeverMode") e["own"].erase("f_delay");
  std::ofstream(saveDir / "savegame", std::ios::binary) << game::signSave(doc);
  game->restart();
  throughStartScreen();
  ASSERT_EQ(count("FeverMode"), 1);
  ASSERT_EQ(count("BuffMode"), 1);
  const int mark = buff()->timer(game::BuffMode::kPayTimer);
  ASSERT_GT(mark, 0);
  const double pay = 4 * fever()->amoney;
  std::vector<int> paid;
  for (int f = 1; f <= 70; ++f) {
    const double before = state().goldinhave;
    frames(1);
    if (state().goldinhave == before) continue;
    EXPECT_EQ(state().goldinhave, before + pay);
    paid.push_back(f);
  }
  std::vector<int> expected;
  for (int f = mark; f <= 70; f += 30) expected.push_back(f);
  EXPECT_EQ(paid, expected);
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
