#pragma once
// The controller: sets every default at start-up, has the texts and the catalogue built,
// restores the saved game, and then runs the economy frame by frame: taps and passive
// income, the flying-piece spawner, the booster timers, the ending test, the start-up
// flow, the music switch and the periodic save, telling a save written in the background
// that failed in the frame after. There is exactly one, and it persists.
#include "core/GameElement.h"

namespace game {

class sys_global_code : public GameElement {
 public:
  static constexpr const char* kKind = "sys_global_code";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  // Never drawn: always hidden.
  static constexpr bool kMayHide = true;
  static constexpr int kIncomeTimer = 0, kPulseTimer = 1, kEndingTimer = 2;
  static constexpr int kIncomeFrames = 30, kPulseFrames = 60;
  static constexpr double kFryerX = 380, kFryerY = 580;
  // One animation cycle of the controller is the period of the autosave: 300 frames.
  static constexpr double kSaveCycleSpeed = 1.0 / 300;

  void onCreate() override;
  void onBeforeStep() override;
  void onStep() override;
  void onTimer(int n) override;
  void onPressAnywhere(double x, double y) override;
  void onAnimationEnd() override;
  void onRestored() override;
  void describe(rt::Archive& a) override;

  double alba = 0;
  double delay = 0;
  double characterdelay = 0;

 private:
  void startBanner();
  void setDefaults();
  void followMusicSetting();
  void triggerEnding();
};

}  // namespace game
