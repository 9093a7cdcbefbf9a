#include "app/balance/Player.h"

#include <cmath>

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

game::ItemId Player::bestItem(const game::GameState& s) {
  game::ItemId best = 0;
  double bestRatio = -1;
  game::forEachItem([&](game::ItemId id) {
    if (!game::belowCap(s, id)) return;
    const double ratio = s.tapmoney[id] / s.menumoney[id];
    if (ratio > bestRatio) {
      bestRatio = ratio;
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
  const game::ItemId best = bestItem(s);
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
  const game::ItemId best = bestItem(state());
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
  const game::ItemId best = bestItem(s);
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

// Every video is watched to its end: the rewarded one's completion notice follows it.
void Player::watchVideos() {
  auto& ads = game_.ads();
  if (ads.calls().empty()) return;
  for (const auto& call : ads.takeCalls()) {
    if (call.service == "SecondaryVideoAds" && call.call == "show") {
      world().notify(rt::Notice{rt::kSecondaryVideoCompleted});
      ++log_.videos;
    } else if ((call.service == "PrimaryVideoAds" && call.call == "show video") ||
               (call.service == "InterstitialAds" && call.call == "show")) {
      ++log_.videos;
    }
  }
}

}  // namespace balance
