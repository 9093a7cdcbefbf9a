#include "screens/infobook/SettingsPage.h"

#include "screens/infobook/OptionButton.h"
#include "screens/infobook/SettingsPicture.h"

namespace game {

void SettingsPage::onCreate() {
  BookPage::onCreate();
  world().create<SettingsPicture>(x, y);
  for (int i = 0; i < OptionButton::kOptions; ++i) {
    const double bx = x + (i % 2 == 0 ? -kColumnDx : kColumnDx);
    world().create<OptionButton>(bx, kFirstRowY + kRowSpacing * (i / 2), static_cast<OptionButton::Option>(i));
  }
}

void SettingsPage::onDraw(rt::Canvas& canvas) {
  drawSelf(canvas);
  drawTitle(canvas, state().systemuiname[7]);
}

}  // namespace game
