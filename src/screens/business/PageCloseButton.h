#pragma once
// A purchase page's close button, where the hub has its own: closes the page and saves.
#include "core/DelayedButton.h"

namespace game {

class PageCloseButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "PageCloseButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  PageCloseButton() : DelayedButton(Style{}) {}
  void onCreate() override;

 protected:
  void act() override;
};

}  // namespace game
