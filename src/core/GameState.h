#pragma once
// The one record of every value more than one element reads. Elements reach it through
// their world's game (see core/Game.h); fields keep the names the whole team uses.
#include <array>
#include <string>

#include "runtime/Archive.h"
#include "text/TextTables.h"

namespace game {

using ItemId = int;
// Tables indexed by ItemId have entries at 1-32, 101-120, 201-220 and 301-320.
inline constexpr int kItemSlots = 321;
template <class T>
using ItemTable = std::array<T, kItemSlots>;

static_assert(std::tuple_size_v<decltype(TextTables::chickenmenu)> == kItemSlots);

// The text tables are a part of the record (every screen reads them as it draws).
struct GameState : TextTables {
  double goldinhave = 0;
  double goldincome = 5;
  ItemTable<double> meunlevel{};
  ItemTable<double> menumoney{};
  ItemTable<double> tapmoney{};
  std::array<std::string, 33> flavor{};
  double standardlv = 30;
  double addcost = 0.1;
  double gameplay = 0;
  double ending = 0;
  double backpanonoff = 0;  // 1 while the shop is covered; written by coverShop and uncoverShop only
  double menu02tap = 1;
  double menu02show = 0;
  double homebutton = 0;
  double map = 0;
  double mapposition = 0;
  double intropaper = 0;
  double languagepick = 0;
  double soundbgmon = 1;
  double soundeffecton = 1;

  double fever = 0;
  double buff = 0;
  double dftime = 1;
  double dbtime = 5;
  double f_fefe = 0;
  double FeverCount = 1, Feveruseday = -1, Feverusemonth = -1;
  double DrinkCount = 1;
  std::array<double, 21> Drinkreset{}, currenttime{}, currentday{}, currentmonth{};  // 1..20
  double nowtime = -1;
  double nEngine = 1, nBlurQuality = 1;

  // Every field, for the snapshot; the text tables only when asked (they follow
  // languagepick and are built again after a restore).
  void describe(rt::Archive& a, bool withTexts = false);
};

}  // namespace game
