#pragma once
// Collision-only scenery the flying pieces bounce off.
#include "core/GameElement.h"

namespace game {

class SolidBlock : public GameElement {
 public:
  static constexpr const char* kKind = "SolidBlock";
  void onCreate() override;
};

}  // namespace game
