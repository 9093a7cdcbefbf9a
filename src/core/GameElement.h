#pragma once
// The base of the game's own element kinds: reaches the shared state and the settings,
// and plays sound effects the way the sound setting says.
#include "core/Game.h"
#include "runtime/Element.h"
#include "runtime/Numbers.h"

namespace game {

class GameElement : public rt::Element {
 public:
  Game& game() const { return gameOf(world()); }
  GameState& state() const { return game().state; }
  // For describe: the state saved with the element's values (the one being read, or the
  // running one being written), so a value can be held to what that state allows.
  const GameState& describedState() const { return game().stateBeingRead ? *game().stateBeingRead : state(); }
  // Plays an effect once, only while sound effects are on.
  void playEffect(const std::string& sound) const {
    if (rt::eq(state().soundeffecton, 1)) world().audio().play(sound, false);
  }
  // Stops an effect, then plays it again (for effects that must not overlap themselves).
  void restartEffect(const std::string& sound) const {
    if (!rt::eq(state().soundeffecton, 1)) return;
    world().audio().stop(sound);
    world().audio().play(sound, false);
  }
  bool mainScreenFree() const { return rt::eq(state().backpanonoff, 0); }
  // For kinds made once per tap, without end: one past the most a save may hold goes
  // again at once (call first thing in onCreate; true when it went).
  bool goneOverLimit(int most) {
    if (world().countKind(kind()) <= most) return false;
    destroy();
    return true;
  }
  // A bar button's press silences the tap sound that the same press started.
  void silenceTapSounds() const {
    world().audio().stop("e_tap");
    world().audio().stop("e_tap_fever");
  }
};

// Text colours every panel shares.
inline constexpr rt::Color kPanelText{96, 56, 19};
inline constexpr rt::Color kPressedLabel{237, 4, 66};

}  // namespace game
