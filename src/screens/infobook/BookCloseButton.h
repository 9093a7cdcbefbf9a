#pragma once
// The book's close button, at its top right corner: 3 frames after its release it closes
// the book, ends a running radio fever and saves the game.
#include "core/DelayedButton.h"

namespace game {

class BookCloseButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "BookCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  BookCloseButton() : DelayedButton(Style{}) {}
  void onCreate() override;

 protected:
  void act() override;
};

}  // namespace game
