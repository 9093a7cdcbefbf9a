#pragma once
// Whether the shop is covered (backpanonoff): while a panel, a dialog, the fever or a story
// screen is shown, the controller pays no taps and the bar buttons ignore presses. These
// two are its only writers, called from a handful of places: a panel's coming and going
// (core/Panel), the fever's, the story screens', and the controller's defaults.
#include "core/GameState.h"

namespace game {

inline void coverShop(GameState& s) {
  s.backpanonoff = 1;
}
inline void uncoverShop(GameState& s) {
  s.backpanonoff = 0;
}

}  // namespace game
