#pragma once
// The radio fever: for 300 frames every tap anywhere pays double (four times during the
// energy-drink buff), the fever music plays and the fever scene lies over the shop. Its
// end, by its time or by a close button destroying it, is all in onDestroy.
#include "core/GameElement.h"

namespace game {

class FeverMode : public GameElement {
 public:
  static constexpr const char* kKind = "FeverMode";
  static constexpr int kMaxCount = 1;        // the most a save may hold
  static constexpr bool kCoversShop = true;  // only the fever's taps pay meanwhile
  static constexpr auto kHoldsFlag = &GameState::fever;
  static constexpr bool kEndedByPanelClose = true;
  static constexpr double kX = 372, kY = 212;  // the mirror ball, hanging under the top bar
  static constexpr int kEndTimer = 0;
  static constexpr int kFrames = 300;
  static constexpr int kPayTimer = 1;
  static constexpr int kPayFrames = 30;

  void onCreate() override;
  void onStep() override;
  void onAfterStep() override;
  void onTimer(int n) override;
  void onPressAnywhere(double x, double y) override;
  void onDraw(rt::Canvas& canvas) override;
  void onDestroy() override;
  void onRestored() override;
  void describe(rt::Archive& a) override;

  // The tally: the purse when the fever began plus everything the fever paid. The purse
  // itself is paid by adding, never set from the tally, so the controller's passive
  // income meanwhile is kept.
  double afever = 0;
  double amoney = 0;  // the income per tap when the fever began; nothing is bought during it
  // 0 when the next 30-frame payment of the buff's time may be made, 1 while it waits.
  // Saves from before it was kept lack it: they read as -1.
  double f_delay = -1;
  double spin = 0;   // the light's angle
  double pulse = 1;  // the light's scale: 0.9, 0.8, ... 0.1, 1, one a frame

 private:
  void pay(double amount);
};

}  // namespace game
