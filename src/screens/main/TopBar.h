#pragma once
// The bar over the shop: the purse, the business and info-book buttons and their markers.
#include "core/GameElement.h"

namespace game {

class TopBar : public GameElement {
 public:
  static constexpr const char* kKind = "TopBar";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  // Places, in room coordinates (the bar spans the canvas at the main room's view).
  static constexpr double kHubX = 164, kInfoX = 580, kButtonY = 66;
  // The purse stands right of the coin on the bar's pill.
  static constexpr double kPurseX = 394, kPurseY = 46;
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
};

}  // namespace game
