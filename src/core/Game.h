#pragma once
// What the game keeps beside the world: its shared state and its per-platform settings.
// Every element reaches it through its world (GameElement::state()).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "runtime/World.h"

namespace game {

// A shared flag that says an element of its kind is running.
struct HeldFlag {
  double GameState::*flag;
  std::string kind;
};

// Advertisement ids per platform. Settings, not secrets: the ad networks publish them in
// every installed app.
struct AdSettings {
  std::string androidBannerId = "crumbeak-android-banner";
  std::string iosBannerId = "crumbeak-ios-banner";
  std::string androidPrimaryAppId = "crumbeak-android-app", androidPrimaryZoneId = "crumbeak-android-zone";
  std::string iosPrimaryAppId = "crumbeak-ios-app", iosPrimaryZoneId = "crumbeak-ios-zone";
  std::string androidSecondaryGameId = "crumbeak-android-game", iosSecondaryGameId = "crumbeak-ios-game";
  std::string androidInterstitialId = "crumbeak-android-interstitial";
};

// The kinds of one panel over the shop, as core/Panel registers them.
struct PanelKind {
  std::string main;                // while one is alive, the shop is covered
  std::vector<std::string> parts;  // they go with it, in this order
  std::string close;               // the button Back releases
};

class SaveReader;

struct Game {
  GameState state;
  AdSettings adSettings;
  std::string saveSlot = "savegame";
  StateBounds stateBounds;  // set where the kinds are registered, from their tables
  // While a save is read, the state it holds: what its elements' values are checked with.
  const GameState* stateBeingRead = nullptr;
  // The kinds a page turn may take away with its page (PageTurnButton::alsoRemoves); set
  // where the kinds are registered.
  std::set<std::string> pageControls;
  // How this game's world is built (where the kinds are registered), so that a save can be
  // read back in a world of its own while the game goes on; and that world, made when first
  // needed and kept by the saves still being written.
  std::function<void(rt::World&, Game&)> setUp;
  std::shared_ptr<SaveReader> saveReader;
  // The kinds core/ must tell apart, named by the kinds of higher layers; filled from
  // their own types where the kinds are registered, so a lower layer spells none of them.
  std::string controllerKind;          // the one element that runs the economy and saves
  std::vector<std::string> shopKinds;  // a shop cannot be played on without one of each
  std::vector<PanelKind> panels;       // every panel and dialog, as registered (core/Panel)
  // While one of these is alive the shop is covered (backpanonoff 1): the panels, the
  // dialog, the ending's congratulation and the radio fever; filled as they are registered.
  std::vector<std::string> coverKinds;
  // Filled as the kinds are registered (core/KindLists):
  std::vector<HeldFlag> heldFlags;        // fever and buff, each held by its running booster
  std::vector<std::string> endedByClose;  // what a panel's close button ends
  // What higher layers do for core/ and the screens: the bar's booster buttons, placed as
  // the bottom bar is built, and the ad service told to go along through room changes.
  std::function<void(rt::World&)> placeBarButtons;
  std::function<void(rt::World&)> adsGoAlong;
};

inline Game& gameOf(const rt::World& w) {
  return *static_cast<Game*>(w.gameContext);
}

// Before leaving for a story room: the ad service goes along through the room change, and a
// set-up it was asked for and has not run is dropped.
inline void adsGoAlongDroppingSetUp(rt::World& w) {
  if (const auto& goAlong = gameOf(w).adsGoAlong) goAlong(w);
}

// Which ad platform the running build is: the desktop's stand-ins are set up like Android's.
enum class AdPlatform { Android, Ios, Other };
AdPlatform adPlatform(const rt::World& w);

// Room names, in their fixed order.
inline constexpr const char* kStartRoom = "_1_room_start";
inline constexpr const char* kMainRoom = "_2_room_main";
inline constexpr const char* kIntroRoom = "_3_room_intro";
inline constexpr const char* kEndingRoom = "_4_room_ending";

}  // namespace game
