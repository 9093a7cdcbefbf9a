// The balance table, the caps, the one buy test and the price growth.
#include <gtest/gtest.h>

#include "core/Catalogue.h"

using namespace game;

namespace {

GameState fresh() {
  GameState s;
  setUpCatalogue(s);
  return s;
}

// Buys k levels of an item at its growing price with a purse that always covers it;
// returns the total paid.
double buyLevels(GameState& s, ItemId id, int k) {
  // Prices are whole numbers and a double holds whole numbers exactly up to about 9e15, so with a
  // purse of 1e15 the difference afterwards is the exact total paid. The caller's own purse is put
  // back, so buying here never changes it.
  const double purse = s.goldinhave;
  s.goldinhave = 1e15;
  for (int i = 0; i < k; ++i) EXPECT_TRUE(buyOneLevel(s, id)) << "item " << id << " level " << i;
  const double paid = 1e15 - s.goldinhave;
  s.goldinhave = purse;
  return paid;
}

TEST(Catalogue, TableSpotChecks) {
  const GameState s = fresh();
  struct Row {
    ItemId id;
    double price, step, level;
  };
  for (const Row r : {Row{1, 165, 5, 0}, Row{32, 23065790, 175, 0}, Row{101, 3432, 11, 0}, Row{120, 26419580, 183, 0},
                      Row{201, 2296822, 45, 0}, Row{220, 95175287168, 561, 0}, Row{301, 148533, 39, 1},
                      Row{320, 11355246683, 555, 0}}) {
    EXPECT_EQ(s.menumoney[r.id], r.price) << r.id;
    EXPECT_EQ(s.tapmoney[r.id], r.step) << r.id;
    EXPECT_EQ(s.meunlevel[r.id], r.level) << r.id;
  }
  EXPECT_EQ(s.flavor[1], "★★☆☆☆");
  EXPECT_EQ(s.flavor[6], "★★★★★");
  EXPECT_EQ(s.flavor[3], "★☆☆☆☆");
  int items = 0;
  // isItem is asked about each id the walk hands out, so an id outside the table would lower the
  // count instead of slipping in.
  forEachItem([&](ItemId id) { items += isItem(id) ? 1 : 0; });
  EXPECT_EQ(items, 92);
}

TEST(Catalogue, PriceSequencesGrowByTenPercentRoundedDown) {
  GameState s = fresh();
  std::vector<double> prices;
  for (int i = 0; i < 10; ++i) {
    prices.push_back(s.menumoney[1]);
    buyLevels(s, 1, 1);
  }
  // Each price grows from the rounded one before it: 165 gives 181.5, kept as 181, then 199.1
  // gives 199, then 218.9 gives 218. Growing 165 three times without rounding between would give
  // 219.
  EXPECT_EQ(prices, (std::vector<double>{165, 181, 199, 218, 239, 262, 288, 316, 347, 381}));

  GameState t = fresh();
  EXPECT_EQ(buyLevels(t, 1, 30), 26425);
  // The price is raised after the last purchase too, although the cap of 30 leaves nothing to buy
  // at 2791.
  EXPECT_EQ(t.menumoney[1], 2791);
  EXPECT_FALSE(belowCap(t, 1));

  GameState u = fresh();
  buyLevels(u, 220, 5);
  EXPECT_EQ(u.menumoney[220], 153280751734);
  EXPECT_FALSE(belowCap(u, 220));

  EXPECT_EQ(grownPrice(181, 0.1), 199);  // from 199.1
  EXPECT_EQ(grownPrice(199, 0.1), 218);  // from 218.9
}

TEST(Catalogue, EveryItemAtItsCapGivesTheFinalIncome) {
  GameState s = fresh();
  EXPECT_FALSE(allAtCap(s));
  int purchases301 = 0;
  forEachItem([&](ItemId id) {
    // Branch 301 starts at level 1 with a cap of 20, so it takes 19 purchases, not 20.
    const int levels = static_cast<int>(capOf(s, id) - s.meunlevel[id]);
    if (id == 301) purchases301 = levels;
    buyLevels(s, id, levels);
  });
  EXPECT_EQ(purchases301, 19);
  EXPECT_EQ(s.goldincome, 294626);
  EXPECT_TRUE(allAtCap(s));
}

TEST(Catalogue, CanBuyNeedsThePriceCoveredAndALevelBelowTheCap) {
  struct Case {
    ItemId id;
    double level, purse;
    bool buyable;
  };
  for (const Case c : {Case{1, 0, 165, true}, Case{1, 0, 164, false}, Case{1, 30, 1e15, false}, Case{1, 29, 1e15, true},
                       Case{205, 5, 1e15, false}, Case{205, 4, 1e15, true}, Case{310, 20, 1e15, false},
                       Case{310, 19, 1e15, true}, Case{120, 30, 1e15, false}}) {
    GameState s = fresh();
    // The level is written directly and the price does not follow it. The cases come in pairs
    // around a limit: 165 against 164 for the purse, 29 against 30 for the cap.
    s.meunlevel[c.id] = c.level;
    s.goldinhave = c.purse;
    if (c.purse < 1e15) s.menumoney[c.id] = 165;
    EXPECT_EQ(canBuy(s, c.id), c.buyable) << "item " << c.id << " level " << c.level;
  }
}

TEST(Catalogue, CategoryMarkersFollowTheSameTest) {
  GameState s = fresh();
  EXPECT_FALSE(anyBuyable(s));
  s.goldinhave = 148533;  // branch 301's level-2 price; nothing else is that cheap but menus
  EXPECT_TRUE(anyBuyable(s, Category::Branch));
  s.goldinhave = 148532;
  EXPECT_FALSE(anyBuyable(s, Category::Branch));
  // With every staff level at its cap of 5 and a purse of 1e15, only the cap can turn this marker
  // off. The menu levels are untouched, so that marker stays on.
  for (int id = 201; id <= 220; ++id) s.meunlevel[id] = 5;
  s.goldinhave = 1e15;
  EXPECT_FALSE(anyBuyable(s, Category::Staff));
  EXPECT_TRUE(anyBuyable(s, Category::Menu));
}

}  // namespace
