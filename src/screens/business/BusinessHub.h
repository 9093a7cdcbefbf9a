#pragma once
// The panel from which the player chooses where to spend money.
#include "core/GameElement.h"

namespace game {

class BusinessHub : public GameElement {
 public:
  static constexpr const char* kKind = "BusinessHub";
  static constexpr double kX = 372, kY = 490;
  void onCreate() override;
};

}  // namespace game
