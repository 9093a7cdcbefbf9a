// The world the game runs in: kinds, rooms and the main room's layout.
#include "game/GameWorld.h"

#include <string>
#include <vector>

#include "boosters/AdService.h"
#include "boosters/BuffMode.h"
#include "boosters/DrinkButton.h"
#include "boosters/DrinksPanel.h"
#include "boosters/FeverMode.h"
#include "boosters/RadioButton.h"
#include "boosters/RadioPanel.h"
#include "core/Depths.h"
#include "core/KindLists.h"
#include "core/PanelBackdrop.h"
#include "core/SaveFailedNotice.h"
#include "core/StartupReset.h"
#include "game/sys_global_code.h"
#include "screens/business/BusinessHub.h"
#include "screens/business/BuyButton.h"
#include "screens/business/PurchasePage.h"
#include "screens/crew/CrewMember.h"
#include "screens/crew/DeliveryScooter.h"
#include "screens/crew/MainCharacter.h"
#include "screens/crew/ScooterSoundTrigger.h"
#include "screens/infobook/BookTabs.h"
#include "screens/infobook/InfoBook.h"
#include "screens/infobook/MapSelectButton.h"
#include "screens/infobook/ScreenShake.h"
#include "screens/main/BottomBar.h"
#include "screens/main/ExitDialog.h"
#include "screens/main/FlyingPiece.h"
#include "screens/main/HubButton.h"
#include "screens/main/InfoBookButton.h"
#include "screens/main/MainMap.h"
#include "screens/main/MultiplierBadge.h"
#include "screens/main/SolidBlock.h"
#include "screens/main/StandingDecoration.h"
#include "screens/main/TapMark.h"
#include "screens/main/TopBar.h"
#include "screens/story/EndingOkButton.h"
#include "screens/story/EndingPanel.h"
#include "screens/story/EndingScene.h"
#include "screens/story/IntroNextButton.h"
#include "screens/story/IntroScreen.h"
#include "screens/story/LoadingRunner.h"
#include "screens/story/StartScreen.h"

namespace game {
namespace {

// The bottom bar's booster buttons, left to right on the bar's row, placed as it is built.
template <class Button>
void placeOnBar(rt::World& w, double x) {
  w.create<Button>(x, BottomBar::kButtonY);
}
struct BarButton {
  void (*place)(rt::World& w, double x);
  double x;
};
constexpr BarButton kBarButtons[] = {{placeOnBar<RadioButton>, 172}, {placeOnBar<DrinkButton>, 572}};

template <class... T>
void add(rt::KindRegistry& k, Game& g) {
  (registerKind<T>(k, g), ...);
}

// Every kind, for the snapshot. A panel brings its parts along (core/Panel); the panels
// close, and Back searches them, in this order.
void registerKinds(rt::KindRegistry& k, Game& g) {
  add<sys_global_code, StartupReset, AdService, SaveFailedNotice>(k, g);
  // The story screens.
  add<StartScreen, LoadingRunner, IntroScreen, IntroNextButton, EndingPanel, EndingOkButton, EndingScene>(k, g);
  // The shop and what shows in it.
  add<TopBar, BottomBar, HubButton, InfoBookButton, RadioButton, DrinkButton, StandingDecoration, PanelBackdrop,
      SolidBlock, MainMap, FlyingPiece, TapMark, MultiplierBadge, MainCharacter, CrewMember, DeliveryScooter,
      ScooterSoundTrigger, ScreenShake, FeverMode, BuffMode>(k, g);
  // The panels.
  add<BusinessHub, PurchasePage, InfoBook, RadioPanel, DrinksPanel, ExitDialog>(k, g);
}

// The main room's builder, handed to addRoom in setUpWorld. It lays out the map, the bars, the
// people and the scooters; the radio and drink buttons are not among them, since those are placed
// through Game::placeBarButtons.
void buildMainRoom(rt::World& w) {
  w.create<MainMap>(0, 0);
  w.create<TopBar>(102, 0);
  w.create<BottomBar>(102, 810);
  w.create<StandingDecoration>(600, 700);
  // The depth is derived from the same y the character stands on. The controller also starts its
  // flying pieces at kFryerX, kFryerY, so changing those constants moves the character and the
  // pieces together.
  w.create<MainCharacter>(sys_global_code::kFryerX, sys_global_code::kFryerY).depth =
      depth::standingAt(sys_global_code::kFryerY);
  // All twenty are created at (0, 0) and told apart only by k, so takePlace has to follow for each
  // of them.
  for (int k = 1; k <= 20; ++k) w.create<CrewMember>(0, 0, k).takePlace();
  w.create<ScooterSoundTrigger>(380, 755);
  // Subtracting the rider's number keeps the two depths from being equal: rider 1 gets
  // standingAt(760) - 1 and rider 2 standingAt(760) - 2.
  for (int rider = 1; rider <= 2; ++rider)
    w.create<DeliveryScooter>(0, 0, rider).depth = depth::standingAt(760) - rider;
  // The layout is complete before the controller is created, whose onCreate may restore a save
  // that replaces this game at the end of the frame.
  placeSolidScenery(w);
  // The controller comes with the first entry of the main room and stays from then on.
  if (!w.first<sys_global_code>()) w.create<sys_global_code>(0, 0);
}

// Yields one kKind string per type, in the order given. Naming types instead of strings means that
// a renamed or removed kind stops the build rather than leaving a stale name in a list.
template <class... T>
std::vector<std::string> kindsOf() {
  return {T::kKind...};
}

// The kinds core/ is handed (Game's kind lists), from the kinds' own types.
void handKindsDown(Game& g) {
  g.pageControls = {BuyButton::kKind, MapSelectButton::kKind};
  g.controllerKind = sys_global_code::kKind;
  g.stateBounds = {.lastBookTab = book::kLastTab, .introPages = IntroScreen::kPages};
  g.shopKinds = kindsOf<sys_global_code, AdService, TopBar, BottomBar, MainMap, MainCharacter>();
  g.placeBarButtons = [](rt::World& w) {
    for (const BarButton& button : kBarButtons) button.place(w, button.x);
  };
  g.adsGoAlong = [](rt::World& w) {
    if (auto* ads = w.first<AdService>()) ads->goAlongDroppingSetUp();
  };
}

}  // namespace

void setUpWorld(rt::World& w, Game& g) {
  w.gameContext = &g;
  g.panels.clear();
  g.coverKinds.clear();
  g.heldFlags.clear();
  g.endedByClose.clear();
  registerKinds(w.kinds(), g);
  g.setUp = setUpWorld;
  handKindsDown(g);
  // Rider 1 rides right on the near lane and back on the far one; rider 2 the other way.
  w.addPath({DeliveryScooter::routeName(1), {{{-90, 786}}, {{830, 786}}, {{830, 754}}, {{-90, 754}}}});
  w.addPath({DeliveryScooter::routeName(2), {{{870, 762}}, {{-150, 762}}, {{-150, 796}}, {{870, 796}}}});
  w.addRoom({kStartRoom, 540, 960, 0, 0, [](rt::World& world) {
               if (!world.first<AdService>()) world.create<AdService>(0, 0);
               world.create<StartScreen>(270, 380);
               world.create<LoadingRunner>(110, 735);
             }});
  w.addRoom({kMainRoom, 744, 960, 102, 0, buildMainRoom});
  w.addRoom({kIntroRoom, 540, 960, 0, 0, [](rt::World& world) { world.create<IntroScreen>(0, 0); }});
  w.addRoom({kEndingRoom, 540, 960, 0, 0, [](rt::World& world) { world.create<EndingScene>(0, 0); }});
}

}  // namespace game
