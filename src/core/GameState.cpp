#include "core/GameState.h"

#include <limits>

#include "core/Catalogue.h"
#include "core/PageTurnButton.h"

namespace game {

namespace {

// Money and levels are whole and exact; how far each item's may go is the catalogue's.
constexpr rt::Range kWhole{0, kMaxPurse, true};
constexpr rt::Range kFlag{0, 1, true};
// The booster clocks count down without end from where they are last set (a long run
// takes them far below zero); they never index anything, so any finite value reads.
constexpr double kLongAgo = -std::numeric_limits<double>::max();

template <class T>
void itemTable(rt::Archive& a, const char* name, ItemTable<T>& table) {
  for (const auto& c : kCategories) a.table(name, table, c.first, c.first + c.count - 1);
}
void itemTable(rt::Archive& a, const char* name, ItemTable<double>& table, const rt::Range& range) {
  for (const auto& c : kCategories) a.table(name, table, c.first, c.first + c.count - 1, range);
}

}  // namespace

void GameState::describe(rt::Archive& a, const StateBounds& bounds, bool withTexts) {
  a.field("goldinhave", goldinhave, kWhole);
  a.field("goldincome", goldincome, kWhole);
  itemTable(a, "meunlevel", meunlevel, kWhole);
  itemTable(a, "menumoney", menumoney, kWhole);
  itemTable(a, "tapmoney", tapmoney);  // the catalogue's, as the next three
  a.table("flavor", flavor, 1, 32);
  a.field("standardlv", standardlv);
  a.field("addcost", addcost);
  a.wholeField("gameplay", gameplay, 0, 2);
  a.field("ending", ending, kFlag);
  a.field("backpanonoff", backpanonoff, kFlag);
  a.wholeField("menu02tap", menu02tap, 0, bounds.lastBookTab);
  a.field("menu02show", menu02show, kFlag);
  a.wholeField("homebutton", homebutton, 0, PageTurnButton::kMaxOffset);
  a.wholeField("map", map, 0, categoryInfo(Category::Branch).count - 1);
  a.wholeField("mapposition", mapposition, 0, 2);
  a.wholeField("intropaper", intropaper, 0, bounds.introPages);
  a.field("languagepick", languagepick, kFlag);
  a.field("soundbgmon", soundbgmon, kFlag);
  a.field("soundeffecton", soundeffecton, kFlag);
  a.field("fever", fever, kFlag);
  a.field("buff", buff, kFlag);
  a.field("dftime", dftime, kLongAgo, 1);
  a.field("dbtime", dbtime, kLongAgo, 300);
  a.wholeField("f_fefe", f_fefe, 0, 2);
  a.wholeField("FeverCount", FeverCount, 1, 11);
  a.field("Feveruseday", Feveruseday, {1, 31, true, true});
  a.field("Feverusemonth", Feverusemonth, {1, 12, true, true});
  a.wholeField("DrinkCount", DrinkCount, 1, 21);
  a.table("Drinkreset", Drinkreset, 1, 20, kFlag);
  a.table("currenttime", currenttime, 1, 20, {60, 86400, true, true});  // the minute after the use
  a.table("currentday", currentday, 1, 20, {1, 31, true, true});
  a.table("currentmonth", currentmonth, 1, 20, {1, 12, true, true});
  a.field("nowtime", nowtime, {0, 86340, true, true});
  a.field("nEngine", nEngine, kFlag);
  a.field("nBlurQuality", nBlurQuality, 1, 64);
  if (!withTexts) return;
  a.table("systemuiname", systemuiname, 0, kUiTexts - 1);
  itemTable(a, "chickenmenu", chickenmenu);
  a.table("motive", motive, 1, 20);
  a.table("specialty", specialty, 1, 20);
  a.table("reason", reason, 1, 20);
  a.table("flavordes", flavordes, 1, 32);
  a.table("txtloading", txtloading, 0, 3);
}

}  // namespace game
