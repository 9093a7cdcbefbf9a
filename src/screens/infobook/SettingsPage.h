#pragma once
// The book's settings page: music, sound effects, the language, and replaying the intro
// and the ending; ranking and statistics are shown but do nothing. Creating it puts up
// its inner sheet and eight buttons in four rows of two.
#include "screens/infobook/BookPage.h"

namespace game {

class SettingsPage : public BookPage {
 public:
  static constexpr const char* kKind = "SettingsPage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr double kColumnDx = 97, kFirstRowY = 368, kRowSpacing = 110;
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
};

}  // namespace game
