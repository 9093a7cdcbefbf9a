#pragma once
// Shakes the main screen's view for 10 frames after a branch is chosen, then puts it
// back at its rest.
#include "core/GameElement.h"

namespace game {

class ScreenShake : public GameElement {
 public:
  static constexpr const char* kKind = "ScreenShake";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kEndTimer = 0, kFrames = 10;
  static constexpr double kRestX = 102, kRestY = 0;
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void describe(rt::Archive& a) override;

  // The view goes to (a - b, c - d): a in [103, 108), b, c, d in [1, 6).
  double a = 0, b = 0, c = 0, d = 0;

 private:
  void drawValues();
};

}  // namespace game
