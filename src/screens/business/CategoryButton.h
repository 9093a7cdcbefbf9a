#pragma once
// One of the hub's four buttons: opens its category's purchase page 3 frames after a
// release. It never changes size; its icon shows the pressed frame and its label the
// pressed colour from a press until the pointer leaves or the action runs. A marker
// beside the label says whether anything of the category can be bought now.
#include "core/Catalogue.h"
#include "core/DelayedButton.h"

namespace game {

class CategoryButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "CategoryButton";
  static constexpr int kMaxCount = 4;  // the most a save may hold
  // Icon and label places, from the button's centre.
  static constexpr double kIconDx = -138, kIconDy = -7;
  static constexpr double kLabelDx = 40, kLabelDy = -7;
  static constexpr double kMarkerDx = 172, kMarkerDy = -46;

  explicit CategoryButton(Category category = Category::Menu) : DelayedButton(Style{.growTo = 1}), category(category) {}
  void onCreate() override;
  void onRelease() override;
  void onLeave() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  Category category;
  rt::ElementId icon = 0;

 protected:
  void onPressed() override { showIcon(true); }
  void act() override;

 private:
  void showIcon(bool pressedFrame);
};

}  // namespace game
