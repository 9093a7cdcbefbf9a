#pragma once
// Sits on a purchase row's price slot while the purse covers the price; 3 frames after
// its release it buys one level of the row's item. Every purchase removes all buy
// buttons; the list offers them again, at the new prices, when it next draws.
#include "core/DelayedButton.h"

namespace game {

class BuyButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "BuyButton";
  static constexpr int kMaxCount = 4;  // the most a save may hold
  explicit BuyButton(int row = 0, ItemId item = 1) : DelayedButton(Style{.growTo = 1}), row(row), item(item) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  int row;      // 0..3, top to bottom
  ItemId item;  // the item the row shows

 protected:
  void act() override;
};

}  // namespace game
