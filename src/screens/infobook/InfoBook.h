#pragma once
// The info book: the read-only panel of menus, branches and staff, with the settings.
// Creating the panel covers the main screen and puts up its backdrop, close button, the
// three tabs and the settings button; the page it shows is created beside it.
#include "core/PageTurnButton.h"
#include "core/Panel.h"
#include "screens/infobook/BookCloseButton.h"
#include "screens/infobook/BookTab.h"
#include "screens/infobook/FranchiseMapPage.h"
#include "screens/infobook/MapSelectButton.h"
#include "screens/infobook/MenuCataloguePage.h"
#include "screens/infobook/OptionButton.h"
#include "screens/infobook/SettingsPage.h"
#include "screens/infobook/SettingsPicture.h"
#include "screens/infobook/SettingsTabButton.h"
#include "screens/infobook/StaffResumePage.h"

namespace game {

class InfoBook : public Panel {
 public:
  static constexpr const char* kKind = "InfoBook";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  using Parts = PanelParts<SettingsTabButton, BookTab, SettingsPage, MenuCataloguePage, FranchiseMapPage,
                           StaffResumePage, SettingsPicture, OptionButton, PageTurnButton, MapSelectButton>;
  using CloseButton = BookCloseButton;

 protected:
  void open() override;
};

// What the top bar's book button does: the book opens on the menu catalogue's first page.
void openInfoBook(rt::World& w);
// A tab or the settings button selects its page (a menu02tap value): the page replaces
// the one shown, the old page's paging controls go, and the switch sounds.
void showBookPage(GameElement& selector, int tab);

}  // namespace game
