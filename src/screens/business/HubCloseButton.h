#pragma once
// The hub's close button: closes the hub, ends a running radio fever and saves.
#include "core/PanelCloseButton.h"

namespace game {

class HubCloseButton : public PanelCloseButton {
 public:
  static constexpr const char* kKind = "HubCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  HubCloseButton() : PanelCloseButton({}) {}
};

}  // namespace game
