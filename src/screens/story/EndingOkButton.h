#pragma once
// The congratulation's OK: shows its pressed picture while held and, on release, takes
// the player into the ending scene at once.
#include "core/DelayedButton.h"

namespace game {

class EndingOkButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "EndingOkButton";
  EndingOkButton() : DelayedButton(Style{1, 1, Acts::OnRelease, false}) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;

 protected:
  void act() override;
};

}  // namespace game
