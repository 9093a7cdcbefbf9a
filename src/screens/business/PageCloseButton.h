#pragma once
// A purchase page's close button, where the hub has its own: closes the page and saves.
#include "core/DelayedButton.h"

namespace game {

class PageCloseButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "PageCloseButton";
  PageCloseButton() : DelayedButton(Style{}) {}
  void onCreate() override;

 protected:
  void act() override;
};

}  // namespace game
