#pragma once
// The congratulation's OK: shows its pressed picture while held and, on release, takes
// the player into the ending scene at once.
#include "core/LabelledButton.h"

namespace game {

class EndingOkButton : public LabelledButton {
 public:
  static constexpr const char* kKind = "EndingOkButton";
  EndingOkButton() : LabelledButton(UiText::EndingOk) {}
  void onCreate() override;

 protected:
  void act() override;
};

}  // namespace game
