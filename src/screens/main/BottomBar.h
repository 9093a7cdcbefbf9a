#pragma once
// The bar under the shop; building it places the booster buttons on its row (from the
// assembly, which knows them) and puts the main screen into its idle state.
#include "core/GameElement.h"

namespace game {

class BottomBar : public GameElement {
 public:
  static constexpr const char* kKind = "BottomBar";
  static constexpr int kMaxCount = 1;      // the most a save may hold
  static constexpr double kButtonY = 885;  // the row of its buttons
  void onCreate() override;
};

}  // namespace game
