#pragma once
// The panel from which the player chooses where to spend money: creating it opens the
// hub with its backdrop, close button, four category buttons and inactive back image.
#include "core/Panel.h"
#include "screens/business/BusinessLayout.h"
#include "screens/business/CategoryButton.h"
#include "screens/business/CategoryIcon.h"
#include "screens/business/HubBackImage.h"
#include "screens/business/HubCloseButton.h"

namespace game {

class BusinessHub : public Panel {
 public:
  static constexpr const char* kKind = "BusinessHub";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  using Parts = PanelParts<CategoryButton, CategoryIcon, HubBackImage>;
  using CloseButton = HubCloseButton;
  static constexpr double kX = business::kPanelX, kY = business::kPanelY;
  // Centre of the first category button and the distance between two.
  static constexpr double kFirstButtonY = 280, kButtonSpacing = 150;

 protected:
  void open() override;
};

}  // namespace game
