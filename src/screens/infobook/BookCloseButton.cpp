/*
 * Sets menu02tap back to the menus' value before the book is put away.
 */
#include "screens/infobook/BookCloseButton.h"

#include "screens/infobook/BookLayout.h"

namespace game {

void BookCloseButton::beforePutAway() {
  state().menu02tap = book::kMenus;
}

}  // namespace game
