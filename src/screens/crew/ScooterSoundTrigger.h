#pragma once
// A place on the street that makes a passing rider sound its horn; no behaviour of its own.
#include "core/GameElement.h"

namespace game {

class ScooterSoundTrigger : public GameElement {
 public:
  static constexpr const char* kKind = "ScooterSoundTrigger";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  // Never drawn: always hidden.
  static constexpr bool kMayHide = true;
  void onCreate() override {
    sprite = "spr_trigger";
    visible = false;
  }
};

}  // namespace game
