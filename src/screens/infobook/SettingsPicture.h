#pragma once
// The inner sheet of the settings page, under its eight buttons.
#include "core/GameElement.h"

namespace game {

class SettingsPicture : public GameElement {
 public:
  static constexpr const char* kKind = "SettingsPicture";
  void onCreate() override;
};

}  // namespace game
