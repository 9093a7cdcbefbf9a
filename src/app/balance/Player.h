#pragma once
// The balance study's player: plays the real game through the controls a person touches
// (the shop, the bar buttons, the hub, the purchase pages, the boosters' panels, the
// congratulation), one pointer event a frame, by a strategy of four knobs:
//   - tap the shop at a steady rate;
//   - wait for the item the strategy wants (the most income per price, or the cheapest)
//     and buy it as soon as the purse covers it, then the next while the purse lasts,
//     then close the page;
//   - with boosters: drink whenever the drinks panel offers a slot, start a fever whenever
//     the radio panel offers one;
//   - watch every video to its end, or close each at once (the drink's buff starts all the
//     same; the radio's top-up does not come).
// It reads only what the screen shows (the purse, prices, levels, which panel is open,
// the boosters' timers and counts the panels display).
#include <optional>
#include <string>

#include "app/sim/HeadlessGame.h"
#include "core/Catalogue.h"
#include "runtime/Numbers.h"
#include "runtime/ReadNumber.h"

namespace balance {

enum class Buying { BestIncomePerPrice, Cheapest };

struct Strategy {
  int tapEvery = 6;  // frames from one tap to the next: 5 taps a second
  bool boosters = true;
  bool videos = true;
  Buying buying = Buying::BestIncomePerPrice;
  double tapsPerSecond() const { return 30.0 / tapEvery; }
};

// A strategy named by its knobs, "taps=5,boosters=yes,videos=yes,buy=best": the name a
// table column shows and the text --strategy reads back (knobs left out keep their default).
std::string strategyName(const Strategy& s);
// Taps a second a strategy may play at.
inline constexpr rt::NumberRule kTapRate{.lo = 0, .hi = 30, .aboveLo = true};
// Empty when the text is not a strategy; `why` then names the knob or value at fault.
std::optional<Strategy> parseStrategy(const std::string& text, std::string& why);

// What the player did, for the report.
struct PlayLog {
  long taps = 0, fevers = 0, drinks = 0, videos = 0, interstitials = 0;
  bool radioBuilt = true, drinksBuilt = true;  // false once a bar button opened nothing
  bool congratulated = false, sceneSeen = false, backInShop = false;
};

class Player {
 public:
  Player(sim::HeadlessGame& game, Strategy strategy) : game_(game), strategy_(strategy) {}
  // Gives this frame's input to the world; call once before every frame.
  void beforeFrame();
  const PlayLog& log() const { return log_; }
  bool finished() const { return log_.backInShop; }
  // The item the strategy saves up for, among those below cap; 0 when none is left.
  static game::ItemId wantedItem(const game::GameState& s, Buying buying);

 private:
  enum class Mode { Shop, Hub, Page, Radio, Drinks, Scene };
  rt::World& world() { return game_.world(); }
  const game::GameState& state() { return game_.state(); }
  bool exists(const char* kind) { return world().countKind(kind) > 0; }
  // Press at the centre of an element now, release it on the next frame, then give the
  // button time to act (3 frames) and the next screen a frame to show itself.
  bool click(const std::string& kind, int index = 0);
  void tap();
  void inShop();
  void inHub();
  void onPage();
  struct Booster {
    const char *panel, *offer, *closer;
    bool* built;
    long* uses;
    double* nextTry;
  };
  void atBoosterPanel(const Booster& b);
  void watchVideos();
  double seconds() const;

  sim::HeadlessGame& game_;
  Strategy strategy_;
  PlayLog log_;
  Mode mode_ = Mode::Shop;
  int wait_ = 0;
  bool releasePending_ = false;
  double pointerX_ = 0, pointerY_ = 0;
  long sinceTap_ = 0;
  int patience_ = 0;  // frames left for a panel to offer its button
  double nextDrinkTry_ = 0, nextFeverTry_ = 0;
};

}  // namespace balance
