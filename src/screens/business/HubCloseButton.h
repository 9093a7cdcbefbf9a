#pragma once
// The hub's close button: closes the hub, ends a running radio fever and saves.
#include "core/DelayedButton.h"

namespace game {

class HubCloseButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "HubCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  HubCloseButton() : DelayedButton(Style{}) {}
  void onCreate() override;

 protected:
  void act() override;
};

// The close button of the hub and of the pages: the same picture at the same place.
void styleAsPanelClose(rt::Element& e);

}  // namespace game
