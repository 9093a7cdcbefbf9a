#pragma once
// The x2 or x4 that rises from a booster's tap mark, shrinking and fading in 20 frames.
#include "core/GameElement.h"

namespace game {

class MultiplierBadge : public GameElement {
 public:
  static constexpr const char* kKind = "MultiplierBadge";
  static constexpr int kMaxCount = 200;  // alive at once; more are not made
  explicit MultiplierBadge(int picture = 0) : picture(picture) {}
  void onCreate() override;
  void onStep() override;
  void describe(rt::Archive& a) override { a.field("picture", picture, 0, 1); }

  int picture;  // 0 for x2, 1 for x4
};

}  // namespace game
