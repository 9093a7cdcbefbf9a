#pragma once
// The first screen: the logo zooms in, the loading bar fills while a chick runs beneath
// it, and after 200 frames the game moves on.
#include "core/GameElement.h"

namespace game {

class StartScreen : public GameElement {
 public:
  static constexpr const char* kKind = "StartScreen";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kAnimateTimer = 0, kLeaveTimer = 1;
  static constexpr double kBarX = 120, kBarY = 700, kBarW = 300, kBarH = 6;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;
  bool settled() const { return rt::eq(xscale, 1); }

  double barShown = 0;
  double progress = 0;
};

}  // namespace game
