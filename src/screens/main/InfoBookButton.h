#pragma once
// The top bar's info-book button: opens the book on its menu tab and clears the news.
#include "core/DelayedButton.h"

namespace game {

class InfoBookButton : public DelayedButton {
 public:
  static constexpr const char* kKind = "InfoBookButton";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  InfoBookButton() : DelayedButton(Style{.needsFreeMainScreen = true}) {}
  void onCreate() override;

 protected:
  void onPressed() override;
  void act() override;
};

}  // namespace game
