// The balance study: it plays the real game through its controls, so a short slice of a
// new game must buy what the strategy says and account for every coin, and a shop a few
// levels short of the end must be played through the congratulation and the scene.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/balance/BalanceStudy.h"
#include "app/balance/Report.h"
#include "core/Catalogue.h"

namespace {

using testing_support::builtAssets;

TEST(BalanceStudyTest, ASliceOfANewGameBuysByIncomePerPriceThroughThePages) {
  balance::StudyOptions o;
  o.maxHours = 0.1;
  o.sampleSeconds = 10;
  const auto r = balance::runStudy(builtAssets(), o);
  EXPECT_FALSE(r.endingSeconds);
  EXPECT_GT(r.play.taps, 0);
  ASSERT_FALSE(r.milestones.empty());
  EXPECT_EQ(r.milestones.front().what, "first menu: Fried Chicken") << "the best income per price at the start";
  EXPECT_GT(r.purchases, 20);
  // Every level the study counted came through the game's own purchase: the income per tap
  // is the starting 5 plus the steps of the levels bought, and the count matches.
  game::GameState fresh;
  game::setUpCatalogue(fresh);
  double income = 5;
  long levels = 0;
  game::forEachItem([&](game::ItemId id) {
    const double bought = r.finalLevels[id] - fresh.meunlevel[id];
    income += fresh.tapmoney[id] * bought;
    levels += static_cast<long>(bought);
  });
  EXPECT_EQ(r.finalIncome, income);
  EXPECT_EQ(r.purchases, levels);
  for (const auto& s : r.samples) EXPECT_GE(s.purse, 0);
  if (!r.play.radioBuilt) {
    EXPECT_EQ(r.play.fevers, 0);
  }
  if (!r.play.drinksBuilt) {
    EXPECT_EQ(r.play.drinks, 0);
  }
  const std::string svg = balance::plotSvg(r, "slice");
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(balance::milestoneTable(r, true).find("first menu"), std::string::npos);
}

TEST(BalanceStudyTest, AShopAFewLevelsShortIsPlayedToTheEndingAndBackIntoTheShop) {
  balance::StudyOptions o;
  o.maxHours = 1;
  o.prepare = [](game::GameState& s) {
    game::forEachItem([&](game::ItemId id) {
      while (game::belowCap(s, id)) {
        s.goldinhave = s.menumoney[id];
        game::buyOneLevel(s, id);
      }
    });
    // Leave three levels to buy: two of menu 1, one of promotion 101.
    s.meunlevel[1] = 28;
    s.meunlevel[101] = 29;
    s.goldinhave = 0;
  };
  const auto r = balance::runStudy(builtAssets(), o);
  ASSERT_TRUE(r.endingSeconds);
  EXPECT_TRUE(r.allAtCap);
  EXPECT_EQ(r.purchases, 3);
  EXPECT_TRUE(r.play.congratulated);
  EXPECT_TRUE(r.play.sceneSeen);
  EXPECT_TRUE(r.play.backInShop);
  ASSERT_GE(r.milestones.size(), 3u);
  EXPECT_EQ(r.milestones[r.milestones.size() - 2].what, "the ending: the congratulation shows");
  EXPECT_EQ(r.milestones.back().what, "back in the shop after the ending scene");
  const double scene = r.milestones.back().seconds - r.milestones[r.milestones.size() - 2].seconds;
  EXPECT_GE(scene, 740.0 / 30);
  EXPECT_LT(scene, 760.0 / 30);
}

TEST(BalanceStudyTest, TheClockFollowsGameTimeAcrossDaysMonthsAndTheYear) {
  struct Case {
    rt::ClockReading start;
    double seconds;
    rt::ClockReading expected;
  };
  const Case cases[] = {
      {{1, 15, 12, 0}, 59, {1, 15, 12, 0}},  {{1, 15, 12, 0}, 60, {1, 15, 12, 1}},
      {{1, 31, 23, 59}, 60, {2, 1, 0, 0}},   {{2, 28, 9, 0}, 86400, {3, 1, 9, 0}},
      {{12, 31, 23, 0}, 3600, {1, 1, 0, 0}}, {{1, 1, 9, 0}, 40 * 86400.0, {2, 10, 9, 0}},
  };
  for (const auto& c : cases) {
    const auto got = balance::clockAfter(c.start, c.seconds);
    EXPECT_EQ(got.month, c.expected.month) << c.seconds;
    EXPECT_EQ(got.day, c.expected.day) << c.seconds;
    EXPECT_EQ(got.hour, c.expected.hour) << c.seconds;
    EXPECT_EQ(got.minute, c.expected.minute) << c.seconds;
  }
}

TEST(BalanceStudyTest, GameTimeReadsInTheLargestUnits) {
  EXPECT_EQ(balance::gameTime(200), "3 min 20 s");
  EXPECT_EQ(balance::gameTime(12 * 3600 + 5 * 60), "12 h 05 min");
  EXPECT_EQ(balance::gameTime(41 * 86400 + 6 * 3600), "41 d 06 h");
}

}  // namespace
