#pragma once
// What the exit dialog's two answers share: a pressed picture instead of growth, no
// sound, acting at once on release, and a white label.
#include "core/DelayedButton.h"

namespace game {

class ExitButton : public DelayedButton {
 public:
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;

 protected:
  ExitButton(int label) : DelayedButton(Style{1, 1, Acts::OnRelease, false}), label_(label) {}

 private:
  int label_;  // entry of systemuiname
};

}  // namespace game
