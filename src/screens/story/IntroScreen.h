#pragma once
// The five-page back story, one full-screen picture per page and language; returns to
// the main room after the fifth page.
#include "core/GameElement.h"

namespace game {

class IntroScreen : public GameElement {
 public:
  static constexpr const char* kKind = "IntroScreen";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kPages = 5;
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
};

}  // namespace game
