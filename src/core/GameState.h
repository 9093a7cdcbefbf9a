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

// What some fields may hold, where a table of a higher layer says it; handed down where
// the kinds are registered (Game::stateBounds).
struct StateBounds {
  int lastBookTab = 0;  // menu02tap: the book's last tab
  int introPages = 0;   // intropaper: the intro's pages
};

// The text tables are a part of the record (every screen reads them as it draws).
struct GameState : TextTables {
  // The economy.
  double goldinhave = 0;                 // the purse
  double goldincome = 5;                 // income per tap; the shop earns twice this every second
  ItemTable<double> meunlevel{};         // levels bought of each item
  ItemTable<double> menumoney{};         // price of each item's next level
  ItemTable<double> tapmoney{};          // income per tap that one level of the item adds
  std::array<std::string, 33> flavor{};  // 1..32: each menu's taste rating, in stars
  double standardlv = 30;                // level cap of the menus and the promotions
  double addcost = 0.1;                  // how much dearer each level bought makes the next

  // Where the game stands.
  double gameplay = 0;      // start-up flow: 0 fresh, 1 next screen asked for, 2 running
  double ending = 0;        // 1 once the ending has been triggered
  double backpanonoff = 0;  // 1 while the shop is covered; written by coverShop and uncoverShop only
  double menu02tap = 1;     // the info book's tab: 0 settings, 1 menus, 2 franchise, 3 staff
  double menu02show = 0;    // 1 while the info book has news (a first level was bought)
  double homebutton = 0;    // offset of the first item on the shown page of a paged list (0, 4, 8, ...)
  double map = 0;           // which branch's map the main screen shows
  double mapposition = 0;   // 0, 1 or 2: the signal that the map is changing
  double intropaper = 0;    // the intro page shown, 0..5

  // Settings, which travel with the saved game.
  double languagepick = 0;   // 0 Korean, 1 English
  double soundbgmon = 1;     // 1 while music is on
  double soundeffecton = 1;  // 1 while sound effects are on

  // The boosters.
  double fever = 0;   // 1 while the radio fever runs
  double buff = 0;    // 1 while the energy-drink buff runs; the shop's own income stops meanwhile
  double dftime = 1;  // seconds left on the radio fever's cool-down
  double dbtime = 5;  // seconds left on the energy drink's clock
  // Who keeps the purse tally: 1 the fever, 2 the buff, 0 just after a fever ended.
  double f_fefe = 0;
  double FeverCount = 1;      // today's next radio fever, 1..10; 11 once the day's ten are used
  double Feveruseday = -1;    // day of the month of the last fever, -1 never
  double Feverusemonth = -1;  // month of the last fever, -1 never
  double DrinkCount = 1;      // the next drink slot to use, 1..20; 21 after the twentieth
  // 1..20, one per drink slot: whether it is used up, and when it was used (seconds into
  // the day, day, month).
  std::array<double, 21> Drinkreset{}, currenttime{}, currentday{}, currentmonth{};
  double nowtime = -1;      // scratch: the time of day, in seconds, while the drink slots are checked
  double nEngine = 1;       // 1 while motion blur is on
  double nBlurQuality = 1;  // motion blur's quality divisor

  // Every field, for the snapshot, with what it may hold in play (checked both ways: a
  // save is outside input); the text tables only when asked (they follow languagepick and
  // are built again after a restore). What a save holds against the catalogue, and across
  // fields, is checked in SaveChecks.
  void describe(rt::Archive& a, const StateBounds& bounds, bool withTexts = false);
};

}  // namespace game
