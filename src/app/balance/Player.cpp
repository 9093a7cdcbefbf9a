#include "app/balance/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/PageTurnButton.h"
#include "screens/business/BuyButton.h"
#include "screens/business/PurchaseList.h"

namespace balance {
namespace {

// On the chalkboard, clear of the bars and the crew.
constexpr double kTapX = 270, kTapY = 400;
// A frame to release, three for the button's delay, one for the next screen to draw.
constexpr int kAfterClick = 4;
// How long a booster panel may take to offer its button before the player gives up.
constexpr int kPanelPatience = 45;
// How long the player waits before asking a panel again that offered nothing.
constexpr double kRetrySeconds = 600;

bool isShown(sim::HeadlessGame& g, const char* kind) {
  return g.world().countKind(kind) > 0;
}

}  // namespace

std::string strategyName(const Strategy& s) {
  char taps[32];
  std::snprintf(taps, sizeof taps, "%.3g", s.tapsPerSecond());
  return std::string("taps=") + taps + ",boosters=" + (s.boosters ? "yes" : "no") +
         ",videos=" + (s.videos ? "yes" : "no") + ",buy=" + (s.buying == Buying::Cheapest ? "cheapest" : "best");
}

std::optional<Strategy> parseStrategy(const std::string& text, std::string& why) {
  Strategy s;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string knob = text.substr(from, comma - from);
    from = comma + 1;
    const std::size_t eq = knob.find('=');
    const std::string key = knob.substr(0, eq), value = eq == std::string::npos ? "" : knob.substr(eq + 1);
    auto yesNo = [&](bool& out) {
      if (value != "yes" && value != "no") return false;
      out = value == "yes";
      return true;
    };
    bool good = false;
    if (key == "taps") {
      const auto v = rt::readNumber(value, kTapRate);
      good = v.has_value();
      if (good) s.tapEvery = std::max(1, static_cast<int>(std::lround(30 / *v)));
    } else if (key == "boosters") {
      good = yesNo(s.boosters);
    } else if (key == "videos") {
      good = yesNo(s.videos);
    } else if (key == "buy") {
      good = value == "best" || value == "cheapest";
      s.buying = value == "cheapest" ? Buying::Cheapest : Buying::BestIncomePerPrice;
    }
    if (!good) {
      why = "strategy " + text;
      why += ": \"" + knob + "\" is not one of taps=R (above 0, at most 30), boosters=yes|no, videos=yes|no, ";
      why += "buy=best|cheapest";
      return std::nullopt;
    }
  }
  return s;
}

game::ItemId Player::wantedItem(const game::GameState& s, Buying buying) {
  game::ItemId best = 0;
  // Before the shop is set up every price is 0: the ratios are then not numbers, and no
  // item is wanted.
  double bestScore = -std::numeric_limits<double>::infinity();
  game::forEachItem([&](game::ItemId id) {
    if (!game::belowCap(s, id)) return;
    const double price = s.menumoney[id];
    const double score = buying == Buying::Cheapest ? (price > 0 ? -price : NAN) : s.tapmoney[id] / price;
    if (score > bestScore) {
      bestScore = score;
      best = id;
    }
  });
  return best;
}

double Player::seconds() const {
  return static_cast<double>(game_.world().frame()) / 30.0;
}

bool Player::click(const std::string& kind, int index) {
  const auto at = sim::canvasCentre(world(), kind, index);
  if (!at) return false;
  pointerX_ = at->first;
  pointerY_ = at->second;
  world().pointerDown(pointerX_, pointerY_);
  releasePending_ = true;
  wait_ = kAfterClick;
  return true;
}

void Player::tap() {
  if (++sinceTap_ < strategy_.tapEvery) return;
  sinceTap_ = 0;
  pointerX_ = kTapX;
  pointerY_ = kTapY;
  world().pointerDown(pointerX_, pointerY_);
  releasePending_ = true;
  ++log_.taps;
}

void Player::beforeFrame() {
  watchVideos();
  if (releasePending_) {
    world().pointerUp(pointerX_, pointerY_);
    releasePending_ = false;
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  // The intro plays on a first launch (and whenever it is asked for): page through it.
  if (isShown(game_, "IntroNextButton")) {
    click("IntroNextButton");
    return;
  }
  if (mode_ != Mode::Scene && isShown(game_, "EndingOkButton")) {
    log_.congratulated = true;
    click("EndingOkButton");
    mode_ = Mode::Scene;
    return;
  }
  switch (mode_) {
    case Mode::Shop:
      inShop();
      break;
    case Mode::Hub:
      inHub();
      break;
    case Mode::Page:
      onPage();
      break;
    case Mode::Radio:
      atBoosterPanel(
          {"RadioPanel", "RadioStartButton", "RadioCloseButton", &log_.radioBuilt, &log_.fevers, &nextFeverTry_});
      break;
    case Mode::Drinks:
      atBoosterPanel(
          {"DrinksPanel", "DrinkSlotButton", "DrinksCloseButton", &log_.drinksBuilt, &log_.drinks, &nextDrinkTry_});
      break;
    case Mode::Scene:
      if (world().room().name == game::kEndingRoom) log_.sceneSeen = true;
      if (log_.sceneSeen && world().room().name == game::kMainRoom && rt::eq(state().backpanonoff, 0))
        log_.backInShop = true;
      break;
  }
}

void Player::inShop() {
  const game::GameState& s = state();
  // A fever blocks the shop's buttons; its taps pay double.
  if (!rt::eq(s.backpanonoff, 0)) {
    if (rt::eq(s.fever, 1)) tap();
    return;
  }
  const game::ItemId best = wantedItem(s, strategy_.buying);
  if (best != 0 && game::canBuy(s, best)) {
    if (click("HubButton")) mode_ = Mode::Hub;
    return;
  }
  if (strategy_.boosters) {
    if (log_.drinksBuilt && rt::eq(s.buff, 0) && s.dbtime < 0 && seconds() >= nextDrinkTry_) {
      if (click("DrinkButton")) {
        mode_ = Mode::Drinks;
        patience_ = kPanelPatience;
      }
      return;
    }
    if (log_.radioBuilt && rt::eq(s.fever, 0) && s.dftime < 0 && seconds() >= nextFeverTry_) {
      if (click("RadioButton")) {
        mode_ = Mode::Radio;
        patience_ = kPanelPatience;
      }
      return;
    }
  }
  tap();
}

void Player::inHub() {
  const game::ItemId best = wantedItem(state(), strategy_.buying);
  if (!exists("CategoryButton")) {
    mode_ = Mode::Shop;  // the hub did not open (a booster covered the shop first)
    return;
  }
  if (best == 0 || !game::canBuy(state(), best)) {
    click("HubCloseButton");
    mode_ = Mode::Shop;
    return;
  }
  click("CategoryButton", static_cast<int>(game::categoryOf(best)));
  mode_ = Mode::Page;
}

void Player::onPage() {
  const auto* list = world().first<game::PurchaseList>();
  if (!list) {
    mode_ = exists("CategoryButton") ? Mode::Hub : Mode::Shop;
    return;
  }
  const game::GameState& s = state();
  const game::ItemId best = wantedItem(s, strategy_.buying);
  if (best == 0 || !game::canBuy(s, best)) {
    // Nothing worth buying now: close the page (which saves) and go back to tapping.
    click("PageCloseButton");
    mode_ = Mode::Shop;
    return;
  }
  if (game::categoryOf(best) != list->category) {
    click("BackToHubButton");
    mode_ = Mode::Hub;
    return;
  }
  const auto& info = game::categoryInfo(list->category);
  const double wanted = std::floor((best - info.first) / 4.0) * 4;
  if (!rt::eq(s.homebutton, wanted)) {
    const auto turn = s.homebutton < wanted ? game::PageTurnButton::Turn::Next : game::PageTurnButton::Turn::Previous;
    int index = 0;
    for (const auto* b : world().all<game::PageTurnButton>()) {
      if (b->turn == turn) {
        click(game::PageTurnButton::kKind, index);
        return;
      }
      ++index;
    }
    return;  // the list puts the paging buttons up when it next draws
  }
  int index = 0;
  for (const auto* b : world().all<game::BuyButton>()) {
    if (b->item == best) {
      click(game::BuyButton::kKind, index);
      return;
    }
    ++index;
  }
}

// A booster panel offers its button (a fever, a drink) or, after a while, is closed and
// asked again later; a bar button that opened no panel means the booster is not built.
void Player::atBoosterPanel(const Booster& b) {
  if (!exists(b.panel)) {
    *b.built = false;
    mode_ = Mode::Shop;
    return;
  }
  if (exists(b.offer)) {
    click(b.offer);
    ++*b.uses;
    mode_ = Mode::Shop;
    return;
  }
  if (--patience_ > 0) return;
  *b.nextTry = seconds() + kRetrySeconds;
  if (!click(b.closer)) *b.nextTry = 1e300;
  mode_ = Mode::Shop;
}

// A video watched to its end counts, and the radio's then sends its completion notice; a
// video closed at once sends nothing. An interstitial needs no answer: it is only counted.
void Player::watchVideos() {
  using Ads = platform::FakeAds;
  auto& ads = game_.ads();
  if (ads.calls().empty()) return;
  for (const auto& call : ads.takeCalls()) {
    if (call.service == Ads::kSecondary && call.call == Ads::kShow) {
      if (!strategy_.videos) continue;
      world().notify(rt::Notice{rt::kSecondaryVideoCompleted});
      ++log_.videos;
    } else if (call.service == Ads::kPrimary && call.call == Ads::kShowVideo) {
      if (strategy_.videos) ++log_.videos;
    } else if (call.service == Ads::kInterstitial && call.call == Ads::kShowInterstitial) {
      ++log_.interstitials;
    }
  }
}

}  // namespace balance
