#include "core/GameState.h"

namespace game {

namespace {
template <class T>
void itemTable(rt::Archive& a, const char* name, ItemTable<T>& table) {
  for (const auto& [first, last] : {std::pair{1, 32}, {101, 120}, {201, 220}, {301, 320}})
    a.table(name, table, first, last);
}
}  // namespace

void GameState::describe(rt::Archive& a, bool withTexts) {
  a.field("goldinhave", goldinhave);
  a.field("goldincome", goldincome);
  itemTable(a, "meunlevel", meunlevel);
  itemTable(a, "menumoney", menumoney);
  itemTable(a, "tapmoney", tapmoney);
  a.table("flavor", flavor, 1, 32);
  a.field("standardlv", standardlv);
  a.field("addcost", addcost);
  a.field("gameplay", gameplay);
  a.field("ending", ending);
  a.field("backpanonoff", backpanonoff);
  a.field("menu02tap", menu02tap);
  a.field("menu02show", menu02show);
  a.field("homebutton", homebutton);
  a.field("map", map);
  a.field("mapposition", mapposition);
  a.field("intropaper", intropaper);
  a.field("languagepick", languagepick);
  a.field("soundbgmon", soundbgmon);
  a.field("soundeffecton", soundeffecton);
  a.field("fever", fever);
  a.field("buff", buff);
  a.field("dftime", dftime);
  a.field("dbtime", dbtime);
  a.field("f_fefe", f_fefe);
  a.field("FeverCount", FeverCount);
  a.field("Feveruseday", Feveruseday);
  a.field("Feverusemonth", Feverusemonth);
  a.field("DrinkCount", DrinkCount);
  a.table("Drinkreset", Drinkreset, 1, 20);
  a.table("currenttime", currenttime, 1, 20);
  a.table("currentday", currentday, 1, 20);
  a.table("currentmonth", currentmonth, 1, 20);
  a.field("nowtime", nowtime);
  a.field("nEngine", nEngine);
  a.field("nBlurQuality", nBlurQuality);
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
