#pragma once
// Closes every panel five frames after the start-up flow moved on, on whichever screen
// that move led to, and leaves the main screen open to taps with the menu tab chosen; a
// story screen keeps taps held back until it ends.
#include "core/GameElement.h"

namespace game {

class StartupReset : public GameElement {
 public:
  static constexpr const char* kKind = "StartupReset";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
  void onTimer(int n) override;
  void onDestroy() override;
};

}  // namespace game
