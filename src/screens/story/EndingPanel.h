#pragma once
// The congratulation shown once every item stands at its cap. Its behaviour comes with
// the ending screens; until then it only shows its picture.
#include "core/GameElement.h"

namespace game {

class EndingPanel : public GameElement {
 public:
  static constexpr const char* kKind = "EndingPanel";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr double kX = 372, kY = 480;
  void onCreate() override {
    sprite = "spr_ending_panel";
    depth = -450;
  }
};

}  // namespace game
