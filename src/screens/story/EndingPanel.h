#pragma once
// The congratulation shown once every item stands at its cap: the panel, its words and
// its OK button, over the still-dimmed shop. It leaves backpanonoff as the trigger found it.
#include "core/GameElement.h"

namespace game {

class EndingPanel : public GameElement {
 public:
  static constexpr const char* kKind = "EndingPanel";
  static constexpr int kMaxCount = 1;        // the most a save may hold
  static constexpr bool kCoversShop = true;  // a restored save holds the shop as it found it
  static constexpr double kX = 372, kY = 480;
  static constexpr double kTextDy = 20, kButtonDy = 172;
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
};

}  // namespace game
