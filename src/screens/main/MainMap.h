#pragma once
// The shop and street behind everything, one picture per branch: it shows a branch chosen
// (mapposition 1) in the same frame, and sounds once.
#include "core/GameElement.h"

namespace game {

class MainMap : public GameElement {
 public:
  static constexpr const char* kKind = "MainMap";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
  void onStep() override;
};

}  // namespace game
