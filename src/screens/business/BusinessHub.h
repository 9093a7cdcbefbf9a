#pragma once
// The panel from which the player chooses where to spend money: creating it opens the
// hub with its backdrop, close button, four category buttons and inactive back image.
#include "core/GameElement.h"
#include "screens/business/BusinessLayout.h"

namespace game {

class BusinessHub : public GameElement {
 public:
  static constexpr const char* kKind = "BusinessHub";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr double kX = business::kPanelX, kY = business::kPanelY;
  // Centre of the first category button and the distance between two.
  static constexpr double kFirstButtonY = 280, kButtonSpacing = 150;
  void onCreate() override;
};

// Destroys the hub's own elements; the backdrop stays for whatever covers the screen next.
void removeHubElements(rt::World& w);

}  // namespace game
