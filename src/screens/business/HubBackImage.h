#pragma once
// The hub's greyed back arrow, where a purchase page shows its working back button.
// It reacts to nothing.
#include "core/GameElement.h"

namespace game {

class HubBackImage : public GameElement {
 public:
  static constexpr const char* kKind = "HubBackImage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
};

}  // namespace game
