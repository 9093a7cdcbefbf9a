#pragma once
// The intro's button: turns the page; after the fifth, returns to the shop.
#include "core/DelayedButton.h"

namespace game {

class IntroNextButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "IntroNextButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  IntroNextButton() : DelayedButton(Style{.growTo = 1.01}) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void act() override;
};

}  // namespace game
