/*
 * Puts up the settings page's sheet and buttons as separate objects, then draws only its own
 * sprite and title.
 */
#include "screens/infobook/SettingsPage.h"

#include "screens/infobook/OptionButton.h"
#include "screens/infobook/SettingsPicture.h"

namespace game {

void SettingsPage::onCreate() {
  // Comes first because it clears an earlier settings sheet and buttons, and would take the new
  // ones too.
  BookPage::onCreate();
  world().create<SettingsPicture>(x, y);
  for (int i = 0; i < OptionButton::kOptions; ++i) {
    // Button 5, English, gets row 2 and column 1: x + 97, y 588.
    const int row = i / 2, column = i % 2;
    world().create<OptionButton>(x + (column == 0 ? -kColumnDx : kColumnDx), kFirstRowY + kRowSpacing * row,
                                 static_cast<OptionButton::Option>(i));
  }
}

void SettingsPage::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  drawTitle(canvas, state().ui(UiText::SettingsTitle));
}

}  // namespace game
