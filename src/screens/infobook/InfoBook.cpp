#include "screens/infobook/InfoBook.h"

#include "core/PanelBackdrop.h"
#include "screens/infobook/BookLayout.h"

namespace game {

void InfoBook::open() {
  sprite = "spr_book_panel";
  depth = depth::kPanel;
  world().create<BookCloseButton>(book::kCloseX, book::kCloseY);
  world().create<PanelBackdrop>(book::kBackdropX, book::kBackdropY);
  world().create<SettingsTabButton>(book::kSettingsX, book::kSettingsY);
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
  w.destroyKind(MapSelectButton::kKind);
  selector.restartEffect("e_change");
}

}  // namespace game
