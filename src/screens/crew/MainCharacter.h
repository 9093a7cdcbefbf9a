#pragma once
// The shop owner frying behind the fryer; animates faster for a while after every paying
// tap, and lets hired crew members step into the shop.
#include "core/GameElement.h"
#include "core/MotionBlur.h"

namespace game {

class MainCharacter : public GameElement {
 public:
  static constexpr const char* kKind = "MainCharacter";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override { blur.describe(a, *this); }
  MotionBlur blur;
};

}  // namespace game
