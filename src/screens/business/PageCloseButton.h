#pragma once
// A purchase page's close button, where the hub has its own: closes the page and saves.
// A running radio fever goes on.
#include "core/PanelCloseButton.h"

namespace game {

class PageCloseButton : public PanelCloseButton {
 public:
  static constexpr const char* kKind = "PageCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  PageCloseButton() : PanelCloseButton({.feverEnd = FeverEnd::Never}) {}
};

}  // namespace game
