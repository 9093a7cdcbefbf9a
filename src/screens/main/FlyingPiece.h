#pragma once
// A chicken piece thrown up from the fryer: it flies in an arc, spins as fast as it
// moves, bounces straight back off solid scenery and is gone below the counter or after
// four seconds.
#include "core/GameElement.h"
#include "core/MotionBlur.h"

namespace game {

class FlyingPiece : public GameElement {
 public:
  static constexpr const char* kKind = "FlyingPiece";
  static constexpr int kMaxCount = 500;  // alive at once; more are not made
  static constexpr int kLifeTimer = 0;
  static constexpr int kLifeFrames = 120;
  static constexpr double kFloorY = 630;

  FlyingPiece() { hearsPointer = false; }

  void onCreate() override;
  void onBeforeStep() override { blur.frameBegins(*this); }
  void onStep() override;
  void onCollision(rt::Element& solid) override;
  void onAfterStep() override { blur.frameEnds(*this); }
  void onDraw(rt::Canvas& canvas) override { blur.draw(*this, state(), canvas); }
  void onTimer(int n) override;
  void describe(rt::Archive& a) override {
    checkTimer(kLifeTimer, kLifeFrames);
    blur.describe(a, *this);
  }

  MotionBlur blur;
};

}  // namespace game
