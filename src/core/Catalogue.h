#pragma once
// The balance data: 92 items in four categories, their caps, and the one test every
// screen uses to decide whether an item can be bought.
#include <array>

#include "core/GameState.h"

namespace game {

enum class Category { Menu, Promotion, Staff, Branch };

struct CategoryInfo {
  Category category;
  ItemId first;  // first ItemId of the block
  int count;     // items in the block
};

inline constexpr std::array<CategoryInfo, 4> kCategories{{
    {Category::Menu, 1, 32},
    {Category::Promotion, 101, 20},
    {Category::Staff, 201, 20},
    {Category::Branch, 301, 20},
}};

const CategoryInfo& categoryInfo(Category c);
bool isItem(ItemId id);
Category categoryOf(ItemId id);
// 30 (standardlv) for menus and promotions, 5 for staff, 20 for branches.
double capOf(const GameState& s, ItemId id);
bool belowCap(const GameState& s, ItemId id);
bool affordable(const GameState& s, ItemId id);
bool canBuy(const GameState& s, ItemId id);
bool anyBuyable(const GameState& s, Category c);
bool anyBuyable(const GameState& s);
bool allAtCap(const GameState& s);
// The price after buying a level at price p: floor(p + addcost * p), in exactly that form.
double grownPrice(double paid, double addcost);
// Buys one level of an item: the price comes off the purse as it is now (so income earned
// while a page was open is kept), the level and the income per tap rise, a first level
// sets the info book's news, and the price grows. False, and nothing changed, when the
// item cannot be bought.
bool buyOneLevel(GameState& s, ItemId id);
// Pays into the purse. The purse is held at kMaxPurse (2^53): below it every whole
// amount is exact, and a purse grown without end would turn into infinity and make the
// game unsaveable.
inline constexpr double kMaxPurse = 9007199254740992.0;
void earn(GameState& s, double amount);
// An amount of money (the purse, a booster's tally) with `amount` added, held as the
// purse is.
double addMoney(double money, double amount);
// Writes starting prices, income steps, starting levels and ratings.
void setUpCatalogue(GameState& s);

template <class F>
void forEachItem(F&& f) {
  for (const auto& c : kCategories)
    for (int i = 0; i < c.count; ++i) f(c.first + i);
}

}  // namespace game
