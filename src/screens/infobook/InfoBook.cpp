/*
 * Opens the info book, switches its pages and removes it. The panel creates the fixed controls but
 * no page, so openInfoBook adds the first one; after that showBookPage creates the page for a tab,
 * and the page's own onCreate removes the one before it. menu02tap records the page shown and must
 * change with it, since the tabs draw their selection from it.
 */
#include "screens/infobook/InfoBook.h"

#include "core/PageTurnButton.h"
#include "core/PanelBackdrop.h"
#include "core/Panels.h"
#include "screens/infobook/BookCloseButton.h"
#include "screens/infobook/BookLayout.h"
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

void InfoBook::onCreate() {
  sprite = "spr_book_panel";
  depth = depth::kPanel;
  coverShop(state());
  world().create<BookCloseButton>(book::kCloseX, book::kCloseY);
  world().create<PanelBackdrop>(book::kBackdropX, book::kBackdropY);
  world().create<SettingsTabButton>(book::kSettingsX, book::kSettingsY);
  // kTabX is indexed by tab value, so the menus tab stands at x 196; entry 0 belongs to kSettings,
  // which has its own button instead of a tab.
  for (int tab : {book::kMenus, book::kFranchise, book::kStaff})
    world().create<BookTab>(book::kTabX[tab], book::kTabY, tab);
}

void openInfoBook(rt::World& w) {
  w.create<InfoBook>(book::kX, book::kY);
  w.create<MenuCataloguePage>(book::kX, book::kY);
  GameState& s = gameOf(w).state;
  s.menu02tap = book::kMenus;
  s.menu02show = 0;
}

void showBookPage(GameElement& selector, int tab) {
  rt::World& w = selector.world();
  selector.state().menu02tap = tab;
  switch (tab) {
    case book::kSettings:
      w.create<SettingsPage>(book::kX, book::kY);
      break;
    case book::kMenus:
      w.create<MenuCataloguePage>(book::kX, book::kY);
      break;
    case book::kFranchise:
      w.create<FranchiseMapPage>(book::kX, book::kY);
      break;
    case book::kStaff:
      w.create<StaffResumePage>(book::kX, book::kY);
      break;
    default:
      return;
  }
  // The new page puts up its own paging buttons when it is first drawn.
  w.destroyKind(PageTurnButton::kKind);
  // The franchise page creates this button separately, so it would otherwise stay behind on the
  // next page.
  w.destroyKind(MapSelectButton::kKind);
  selector.restartEffect("e_change");
}

// Names all the page kinds because whichever page is open has to go with the panel.
void removeBookElements(rt::World& w) {
  for (const char* kind :
       {BookCloseButton::kKind, PanelBackdrop::kKind, InfoBook::kKind, SettingsTabButton::kKind, BookTab::kKind,
        SettingsPage::kKind, MenuCataloguePage::kKind, FranchiseMapPage::kKind, StaffResumePage::kKind,
        SettingsPicture::kKind, OptionButton::kKind, PageTurnButton::kKind, MapSelectButton::kKind})
    w.destroyKind(kind);
}

}  // namespace game
