#include "core/SaveChecks.h"

#include <map>
#include <string>

#include "core/Catalogue.h"
#include "core/Game.h"
#include "core/Panel.h"
#include "core/PanelBackdrop.h"

namespace game {
namespace {

std::string show(double v) {
  return nlohmann::json(v).dump();
}

[[noreturn]] void refuse(const std::string& why) {
  throw rt::SnapshotError(why);
}

// The catalogue as a new game sets it up: what never changes, and where levels and
// prices start.
const GameState& startingState() {
  static const GameState s = [] {
    GameState fresh;
    setUpCatalogue(fresh);
    return fresh;
  }();
  return s;
}

double incomeAtAllCaps() {
  const GameState& s = startingState();
  double income = s.goldincome;
  forEachItem([&](ItemId id) { income += s.tapmoney[id] * (capOf(s, id) - s.meunlevel[id]); });
  return income;
}

std::string entry(const char* table, int i) {
  return std::string(table) + "[" + std::to_string(i) + "]";
}

void checkItems(const GameState& r) {
  const GameState& start = startingState();
  forEachItem([&](ItemId id) {
    const double cap = capOf(start, id);
    rt::checkInRange(entry("meunlevel", id), r.meunlevel[id], {start.meunlevel[id], cap, true});
    // Prices only grow, one step per level bought, up to the price after the last level.
    double highest = start.menumoney[id];
    const int levels = static_cast<int>(cap - start.meunlevel[id]);
    for (int bought = 0; bought < levels; ++bought) highest = grownPrice(highest, start.addcost);
    rt::checkInRange(entry("menumoney", id), r.menumoney[id], {start.menumoney[id], highest, true});
    if (r.tapmoney[id] != start.tapmoney[id]) refuse(entry("tapmoney", id) + " is not the catalogue's");
  });
  for (int i = 1; i <= 32; ++i)
    if (r.flavor[i] != start.flavor[i]) refuse(entry("flavor", i) + " is not the catalogue's");
  if (r.standardlv != start.standardlv) refuse("standardlv is " + show(r.standardlv) + ", not the catalogue's");
  if (r.addcost != start.addcost) refuse("addcost is " + show(r.addcost) + ", not the catalogue's");
}

}  // namespace

void checkSaveText(const std::string& text) {
  if (text.size() > kMaxSaveBytes)
    refuse(std::to_string(text.size()) + " bytes, more than any save (" + std::to_string(kMaxSaveBytes) + ")");
  // Nesting is counted before parsing: a deeply nested file would exhaust the stack of
  // whatever walks the parsed document.
  int depth = 0;
  bool inText = false, escaped = false;
  for (const char c : text) {
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxSaveNesting) refuse("nested deeper than any save");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

void checkRestoredState(const nlohmann::json& saved, const GameState& restored) {
  // Progress is never silently taken from the defaults: every save holds these whole.
  for (const char* name : {"goldinhave", "goldincome", "gameplay"})
    if (!saved.contains(name)) refuse(std::string("the state has no ") + name);
  for (const char* table : {"meunlevel", "menumoney"}) {
    if (!saved.contains(table) || !saved[table].is_object()) refuse(std::string("the state has no ") + table);
    forEachItem([&](ItemId id) {
      if (!saved[table].contains(std::to_string(id))) refuse("the state has no " + entry(table, id));
    });
  }
  // Saved only once the start-up flow is done, on the shop.
  rt::checkInRange("gameplay", restored.gameplay, {2, 2});
  // The income per tap grows only by the levels the catalogue sells.
  static const double kMostIncome = incomeAtAllCaps();
  rt::checkInRange("goldincome", restored.goldincome, {0, kMostIncome, true});
  checkItems(restored);
}

void checkRestoredRoom(const nlohmann::json& world) {
  // Story screens and the start screen are never played from a save: only the shop is.
  if (!world.is_object() || !world.contains("room") || world["room"] != kMainRoom)
    refuse("the saved screen is not the shop");
  // The shop's view rests at (102, 0); a screen shake moves it by up to 5 either way.
  const auto& view = world.value("view", nlohmann::json());
  if (!view.is_array() || view.size() != 2 || !view[0].is_number() || !view[1].is_number())
    refuse("the saved view is not a place");
  rt::checkInRange("the view's x", view[0].get<double>(), {97, 107});
  rt::checkInRange("the view's y", view[1].get<double>(), {-5, 5});
}

void checkRestoredElements(const Game& g, const std::vector<const rt::Element*>& elements) {
  std::map<std::string, int> count;
  for (const rt::Element* e : elements) ++count[e->kind()];
  // The shop cannot be played on without these: the controller runs the economy and saves,
  // the bars hold every way into the panels, the ad service feeds the boosters.
  for (const std::string& kind : g.shopKinds)
    if (count[kind] == 0) refuse("the shop has no " + kind);
  // A backdrop without anything on it would dim the shop for good and block every tap.
  if (count[PanelBackdrop::kKind] > 0 && !coversTheShop(g, [&count](const std::string& kind) { return count[kind]; }))
    refuse("a panel backdrop with no panel on it");
}

}  // namespace game
