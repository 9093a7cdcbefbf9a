#pragma once
// The book's close button, at its top right corner: 3 frames after its release it closes
// the book, back on its menus, ends a running radio fever with it (before the click) and
// saves the game.
#include "core/PanelCloseButton.h"

namespace game {

class BookCloseButton : public PanelCloseButton {
 public:
  static constexpr const char* kKind = "BookCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  BookCloseButton() : PanelCloseButton({.feverEnd = FeverEnd::BeforeClick}) {}

 protected:
  void beforePutAway() override;
};

}  // namespace game
