#pragma once
// A short animation where the player tapped; the double and quadruple variants send up
// an x2 or x4 badge.
#include "core/GameElement.h"

namespace game {

class TapMark : public GameElement {
 public:
  static constexpr const char* kKind = "TapMark";
  static constexpr int kMaxCount = 200;  // alive at once; more are not made
  enum class Variant { Plain = 0, Double = 1, Quadruple = 2 };
  static constexpr double kBadgeRise = 50;

  explicit TapMark(Variant v = Variant::Plain) : variant(v) { hearsPointer = false; }
  void onCreate() override;
  void onAnimationEnd() override { destroy(); }
  void describe(rt::Archive& a) override;

  Variant variant;
};

}  // namespace game
