/*
 * Holds the price and income tables and the rules for spending and earning. setUpCatalogue copies
 * the tables into the state, and from then on purchases read and change only the state's copies. A
 * purchase passes through canBuy, which joins the level cap and the purse, before buyOneLevel
 * changes anything. Money paid in goes through addMoney, which keeps the result within the purse's
 * range.
 */
#include "core/Catalogue.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numbers.h"

namespace game {
namespace {

// Each level bought adds the item's step to the income per tap; the step stays the same while the
// price grows.
struct Row {
  double price, step;
};

// Starting price and income step of each item, in ItemId order within each block.
constexpr Row kMenus[32] = {{165, 5},        {660, 7},        {1683, 9},       {42944, 23},     {55825, 25},
                            {71060, 27},     {269071, 41},    {311168, 43},    {530222, 51},    {595760, 53},
                            {921723, 61},    {1015872, 63},   {1469974, 71},   {1612171, 73},   {2218986, 81},
                            {2386758, 83},   {3164612, 91},   {3376615, 93},   {4346738, 101},  {4608142, 103},
                            {5791764, 111},  {6107739, 113},  {7526090, 121},  {7901806, 123},  {9576116, 131},
                            {10064670, 133}, {11968242, 141}, {12534412, 143}, {14790754, 151}, {17302824, 159},
                            {20008560, 167}, {23065790, 175}};
// Filled stars out of five for menus 1 to 32, in order.
constexpr int kMenuStars[32] = {2, 3, 1, 4, 3, 5, 3, 2, 3, 1, 4, 3, 5, 2, 1, 3,
                                3, 4, 2, 5, 1, 2, 3, 3, 4, 2, 5, 1, 2, 3, 2, 4};
constexpr Row kPromotions[20] = {{3432, 11},      {15730, 17},     {91014, 29},     {162690, 35},    {357445, 45},
                                 {674520, 55},    {1127500, 65},   {1748120, 75},   {2562780, 85},   {3597880, 95},
                                 {4879820, 105},  {6435000, 115},  {8332115, 125},  {10520070, 135}, {13061015, 145},
                                 {15378374, 153}, {17954805, 161}, {20804036, 169}, {23939795, 177}, {26419580, 183}};
constexpr Row kStaff[20] = {{2296822, 45},      {10619681, 63},     {74530296, 99},     {152214388, 117},
                            {395511961, 147},   {854520519, 177},   {1629870119, 207},  {2841518728, 237},
                            {4628752226, 267},  {7196614169, 297},  {10646014343, 327}, {15208066039, 357},
                            {21099668774, 387}, {28557049976, 417}, {37835764983, 447}, {46791904862, 471},
                            {57251169524, 495}, {69373016376, 519}, {83324943232, 543}, {95175287168, 561}};
constexpr Row kBranches[20] = {{148533, 39},      {822690, 57},      {7140718, 93},     {14962205, 111},
                               {41514678, 141},   {92465952, 171},   {180149120, 201},  {319026786, 231},
                               {525968142, 261},  {820248968, 291},  {1230878287, 321}, {1769582382, 351},
                               {2468326512, 381}, {3356050411, 411}, {4464100403, 441}, {5536295704, 465},
                               {6790935538, 489}, {8247629053, 513}, {9926986536, 537}, {11355246683, 555}};

// Gives the first row only, without a length: the caller must stop at the count kCategories holds
// for the category, so table sizes and counts have to change together.
const Row* rowsOf(Category c) {
  switch (c) {
    case Category::Menu:
      return kMenus;
    case Category::Promotion:
      return kPromotions;
    case Category::Staff:
      return kStaff;
    case Category::Branch:
      return kBranches;
  }
  return kMenus;
}

std::string stars(int filled) {
  std::string out;
  for (int i = 0; i < 5; ++i) out += i < filled ? "★" : "☆";
  return out;
}

}  // namespace

const CategoryInfo& categoryInfo(Category c) {
  return kCategories[static_cast<int>(c)];
}

bool isItem(ItemId id) {
  // Ids have gaps between the blocks: 32 is an item, 33 to 100 are not, 101 is again.
  for (const auto& c : kCategories)
    if (id >= c.first && id < c.first + c.count) return true;
  return false;
}

// Tests from the highest block down, so the first match decides. It expects a real item id: 150
// would come out as a Promotion though no such item exists, which is for isItem to rule out.
Category categoryOf(ItemId id) {
  if (id >= 301) return Category::Branch;
  if (id >= 201) return Category::Staff;
  if (id >= 101) return Category::Promotion;
  return Category::Menu;
}

double capOf(const GameState& s, ItemId id) {
  switch (categoryOf(id)) {
    case Category::Staff:
      return 5;
    case Category::Branch:
      return 20;
    // Menus and promotions share a cap kept in the state, so it follows whatever standardlv holds.
    default:
      return s.standardlv;
  }
}

bool belowCap(const GameState& s, ItemId id) {
  return rt::lt(s.meunlevel[id], capOf(s, id));
}
bool affordable(const GameState& s, ItemId id) {
  return rt::ge(s.goldinhave, s.menumoney[id]);
}
bool canBuy(const GameState& s, ItemId id) {
  return belowCap(s, id) && affordable(s, id);
}

bool anyBuyable(const GameState& s, Category c) {
  const auto& info = categoryInfo(c);
  for (int i = 0; i < info.count; ++i)
    if (canBuy(s, info.first + i)) return true;
  return false;
}

bool anyBuyable(const GameState& s) {
  for (const auto& c : kCategories)
    if (anyBuyable(s, c.category)) return true;
  return false;
}

bool allAtCap(const GameState& s) {
  bool all = true;
  // Once one item is found below its cap, the rest are still visited but no longer compared. A
  // level above the cap counts as reached.
  forEachItem([&](ItemId id) { all = all && rt::ge(s.meunlevel[id], capOf(s, id)); });
  return all;
}

double grownPrice(double paid, double addcost) {
  // Rounding down keeps prices whole: with an addcost of 0.5, a price of 165 gives 247.5 and
  // becomes 247.
  return std::floor(paid + addcost * paid);
}

bool buyOneLevel(GameState& s, ItemId id) {
  // isItem comes first, because canBuy looks the id up in the level and price tables.
  if (!isItem(id) || !canBuy(s, id)) return false;
  // The price is read once, so the amount taken from the purse is also the one the next price
  // grows from.
  const double price = s.menumoney[id];
  s.goldinhave -= price;
  s.meunlevel[id] += 1;
  s.goldincome += s.tapmoney[id];
  // True only on the step from 0 to 1. Item 301 starts at level 1, so its first purchase reaches 2
  // and sets no news.
  if (rt::eq(s.meunlevel[id], 1)) s.menu02show = 1;
  s.menumoney[id] = grownPrice(price, s.addcost);
  return true;
}

void earn(GameState& s, double amount) {
  s.goldinhave = addMoney(s.goldinhave, amount);
}

double addMoney(double money, double amount) {
  const double sum = money + amount;
  // A finite sum is held between 0 and kMaxPurse: 100 with -150 added gives 0. If the sum is not
  // finite, a positive amount gives the full purse, and otherwise the money stays as it was, so a
  // NaN amount changes nothing.
  return std::isfinite(sum) ? std::clamp(sum, 0.0, kMaxPurse) : (amount > 0 ? kMaxPurse : money);
}

void setUpCatalogue(GameState& s) {
  for (const auto& c : kCategories) {
    const Row* rows = rowsOf(c.category);
    for (int i = 0; i < c.count; ++i) {
      const ItemId id = c.first + i;
      s.menumoney[id] = rows[i].price;
      s.tapmoney[id] = rows[i].step;
      // The first branch is owned from the start. Its step is not added to goldincome here.
      s.meunlevel[id] = id == 301 ? 1 : 0;
    }
  }
  // Flavor counts from 1 and the ratings from 0: menu 1 takes kMenuStars[0], which is 2, and gets
  // two filled stars and three empty ones.
  for (int m = 1; m <= 32; ++m) s.flavor[m] = stars(kMenuStars[m - 1]);
}

}  // namespace game
