#pragma once
// The strip under every paged list (the purchase pages and the info book's pages): two
// plates, the page counter between them, and the previous and next buttons the shown
// page needs. Pages are kPageStep apart in homebutton; the last page is pages - 1.
#include <string>
#include <vector>

#include "core/GameElement.h"

namespace game {

struct PagingStrip {
  double x = 0, y = 0;  // centre of the counter
  double plateDx = 0;   // from the counter to each plate's centre
  int pages = 1;
  const char* font = "font3";

  int lastOffset() const;
  // The shown page, from 0, kept inside the list even if homebutton was left elsewhere.
  int pageIndex(const GameState& s) const;
  // The plates (faded: a button covers its plate) and the counter "p/pages".
  void draw(rt::Canvas& canvas, const GameState& s) const;
  // Creates the previous and next buttons the shown page lacks; they take part from the
  // next phase on. `alsoRemoves`: the page's controls a page turn takes away with it.
  void putUpButtons(rt::World& w, const std::vector<std::string>& alsoRemoves) const;
};

}  // namespace game
