#pragma once
// The energy-drink buff: for five minutes, shown on a tilted clock by the drink button,
// each tap pays twice the income per tap and every 30 frames the shop pays four times it,
// in place of the controller's own income. It keeps running across a visit to the intro
// or the ending, drawn only in the shop; only its clock ends it, and its end is all in
// onDestroy.
#include <string>

#include "core/GameElement.h"

namespace game {

class BuffMode : public GameElement {
 public:
  static constexpr const char* kKind = "BuffMode";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr auto kHoldsFlag = &GameState::buff;
  static constexpr double kX = 415, kY = 810;
  static constexpr double kClockX = 524, kClockY = 831, kClockAngle = 15;
  static constexpr int kPayTimer = 0;
  static constexpr int kPayFrames = 30;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onPressAnywhere(double x, double y) override;
  void onAfterStep() override;
  void onDraw(rt::Canvas& canvas) override;
  void onDestroy() override;
  void onRestored() override;
  void describe(rt::Archive& a) override;

  // The clock's text: 4:59 down to 0:00.
  std::string clockText() const;

  // The tally: the purse when the buff last took it in plus what it paid since. The
  // purse itself is paid by adding, never set from the tally, so a purchase between two
  // payments stands whatever the order of the frame.
  double b_afever = 0;
  double b_amoney = 0;  // the income per tap, read again at every payment and tap
  double b_delay = 0;   // 1 while the 30-frame gate is closed
  double str1 = 4;      // minutes left
  double str2 = 60;     // seconds left in the minute

 private:
  void pay(double amount);
};

}  // namespace game
