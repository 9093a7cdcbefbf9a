#pragma once
// The shop and street behind everything, one picture per branch; sounds once when a
// branch is chosen.
#include "core/GameElement.h"

namespace game {

class MainMap : public GameElement {
 public:
  static constexpr const char* kKind = "MainMap";
  void onCreate() override;
  void onStep() override;
};

}  // namespace game
