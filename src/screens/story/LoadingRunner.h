#pragma once
// The chick that runs under the loading bar, trailing light rain.
#include "core/GameElement.h"

namespace game {

class LoadingRunner : public GameElement {
 public:
  static constexpr const char* kKind = "LoadingRunner";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  // Hidden until the start screen shows it.
  static constexpr bool kMayHide = true;
  void onCreate() override;
  void onStep() override;
};

}  // namespace game
