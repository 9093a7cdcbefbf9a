#pragma once
// One hired staff member standing in the shop: hidden until hired, greeting with a box
// until the player taps them. Member 7 walks to and fro instead of animating in place.
#include "core/GameElement.h"

namespace game {

class CrewMember : public GameElement {
 public:
  static constexpr const char* kKind = "CrewMember";
  static constexpr int kMaxCount = 20;  // the most a save may hold
  // Hidden until hired.
  static constexpr bool kMayHide = true;
  static constexpr int kWalker = 7;
  static constexpr double kWalkLeftTurn = 100, kWalkRightTurn = 500, kWalkStep = 3;

  explicit CrewMember(int k = 1) : k(k) {}
  // Stands the member in its place in the shop, with its greeting box and depth.
  void takePlace();
  void onCreate() override;
  // The shop's layout is the room's, not the save's: a game saved with an earlier layout
  // gets this one.
  void onRestored() override;
  void onPress() override;
  void onStep() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  int k;
  bool greeted = false;
  double boxAlpha = 1;
  bool walkingRight = true;
  double boxOffsetX = 0, boxOffsetY = -150;
};

}  // namespace game
