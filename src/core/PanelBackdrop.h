#pragma once
// The full-screen dimming behind a panel.
#include "core/GameElement.h"

namespace game {

class PanelBackdrop : public GameElement {
 public:
  static constexpr const char* kKind = "PanelBackdrop";
  static constexpr int kMaxCount = 2;  // the most a save may hold
  void onCreate() override;
};

}  // namespace game
