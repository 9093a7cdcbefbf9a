#pragma once
// What the window's events do to the game, in the desktop window and in the browser alike:
// the stand-in advertisements take the pointer first, and the keys while they cover the
// game; the close button asks whether to leave; Escape, back and Enter do what game/Keys
// says.
#include "game/Keys.h"
#include "platform/ads/DesktopAds.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/World.h"
#include "screens/main/ExitDialog.h"

namespace app {

inline void sendEventsToGame(platform::WindowEvents& events, rt::World& world, platform::DesktopAds& ads) {
  events.pointer = [&world, &ads](const platform::PointerEvent& p) {
    if (ads.handlePointer(p.action, p.outputX, p.outputY)) return;
    if (p.action == platform::PointerAction::Down)
      world.pointerDown(p.x, p.y);
    else if (p.action == platform::PointerAction::Up)
      world.pointerUp(p.x, p.y);
    else
      world.pointerMove(p.x, p.y);
  };
  events.quit = [&world] { game::askToLeave(world, true); };
  events.back = [&world, &ads] {
    if (!ads.covering()) game::pressBack(world);
  };
  events.enter = [&world, &ads] {
    if (!ads.covering()) game::pressEnter(world);
  };
}

}  // namespace app
