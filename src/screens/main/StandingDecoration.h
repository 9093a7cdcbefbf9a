#pragma once
// The standing sign by the shop door, swaying slowly (faster while the buff pays).
#include "core/GameElement.h"

namespace game {

class StandingDecoration : public GameElement {
 public:
  static constexpr const char* kKind = "StandingDecoration";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
};

}  // namespace game
