#pragma once
// The full-screen dimming behind a panel.
#include "core/GameElement.h"

namespace game {

class PanelBackdrop : public GameElement {
 public:
  static constexpr const char* kKind = "PanelBackdrop";
  void onCreate() override;
};

}  // namespace game
