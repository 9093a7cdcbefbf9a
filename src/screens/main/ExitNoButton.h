#pragma once
// "아니요": closes the dialog and its backdrop, then saves.
#include "screens/main/ExitButton.h"

namespace game {

class ExitNoButton : public ExitButton {
 public:
  static constexpr const char* kKind = "ExitNoButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  ExitNoButton() : ExitButton(UiText::QuitNo) {}

 protected:
  void act() override;
};

}  // namespace game
