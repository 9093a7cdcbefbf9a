#pragma once
// The info book: the read-only panel of menus, branches and staff, with the settings.
// Creating the panel covers the main screen and puts up its backdrop, close button, the
// three tabs and the settings button; the page it shows is created beside it.
#include "core/GameElement.h"

namespace game {

class InfoBook : public GameElement {
 public:
  static constexpr const char* kKind = "InfoBook";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  void onCreate() override;
};

// What the top bar's book button does: the book opens on the menu catalogue's first page.
void openInfoBook(rt::World& w);
// A tab or the settings button selects its page (a menu02tap value): the page replaces
// the one shown, the old page's paging controls go, and the switch sounds.
void showBookPage(GameElement& selector, int tab);
// Every element of the open book, its backdrop included.
void removeBookElements(rt::World& w);

}  // namespace game
