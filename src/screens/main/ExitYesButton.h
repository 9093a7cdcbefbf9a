#pragma once
// "예": closes the dialog, saves, then ends the game.
#include "screens/main/ExitButton.h"

namespace game {

class ExitYesButton : public ExitButton {
 public:
  static constexpr const char* kKind = "ExitYesButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  ExitYesButton() : ExitButton(UiText::QuitYes) {}

 protected:
  void act() override;
};

}  // namespace game
