#pragma once
// A delivery rider on its route across the street. Its picture follows the branch on
// the main screen's map, but only changes once the rider is beyond a bound.
#include "core/GameElement.h"

namespace game {

class DeliveryScooter : public GameElement {
 public:
  static constexpr const char* kKind = "DeliveryScooter";
  static constexpr int kMaxCount = 2;  // the most a save may hold
  static constexpr double kRightBound = 700;

  explicit DeliveryScooter(int rider = 1) : rider(rider) {}
  void onCreate() override;
  void onStep() override;
  void describe(rt::Archive& a) override {
    a.field("rider", rider, 1, 2);
    a.field("touching_trigger", touchingTrigger);
  }
  double leftBound() const { return rider == 1 ? 0 : -50; }
  static const char* routeName(int rider) { return rider == 1 ? "route_rider1" : "route_rider2"; }

  int rider;
  bool touchingTrigger = false;
};

}  // namespace game
