#pragma once
// The inner sheet of the settings page, under its eight buttons.
#include "core/GameElement.h"

namespace game {

class SettingsPicture : public GameElement {
 public:
  static constexpr const char* kKind = "SettingsPicture";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
};

}  // namespace game
