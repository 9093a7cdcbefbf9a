#pragma once
// The game as the window app and the web page both play it: the assets, the window and its
// canvas, sound, the stand-in advertisements drawn over the game, the world, and what the
// window's events do to it. Each entry point adds only its own loop and save slot.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/LocalClock.h"
#include "platform/ads/DesktopAds.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/Assets.h"
#include "runtime/World.h"

namespace app {

class WindowGame {
 public:
  // storage: the save slot, not owned; it must outlive the game. seed: the same random
  // play every run. assetsToCome: asset files (paths under the asset folder) still on their
  // way, which assets().arrived() is told of as they come in (a web page). Throws
  // rt::AssetError or std::runtime_error when the game cannot start.
  explicit WindowGame(rt::Storage& storage, std::optional<std::uint64_t> seed = {},
                      const std::vector<std::string>& assetsToCome = {});
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // One logic frame of `seconds`, drawn on canvas. While an advertisement covers the
  // screen the game waits, as on a phone; the advertisement's clock goes on.
  void frame(double seconds, rt::Canvas& canvas);
  void frame(double seconds) { frame(seconds, window_.canvas()); }
  // Minimised or hidden: the game stops, its sound with it, until resume().
  void pause();
  void resume();
  bool paused() const { return paused_; }

  // The window's events since the last call, sent to the game.
  void pollEvents() { window_.pollEvents(events_); }
  // What an entry point adds to (the pause on minimising, say).
  platform::WindowEvents& events() { return events_; }

  rt::World& world() { return *world_; }
  rt::AssetCatalog& assets() { return assets_; }
  game::Game& game() { return game_; }
  platform::SdlWindow& window() { return window_; }
  platform::SdlAudio& audio() { return audio_; }

 private:
  rt::AssetCatalog assets_;
  platform::SdlWindow window_;
  platform::SdlAudio audio_;
  platform::LocalClock clock_;
  game::Game game_;
  platform::DesktopAds ads_;
  std::unique_ptr<rt::World> world_;  // after the services it is handed: it goes first
  platform::WindowEvents events_;
  bool paused_ = false;
};

}  // namespace app
