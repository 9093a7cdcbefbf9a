/*
 * Works out the page from homebutton alone: the counter clamps it into the list, while the buttons
 * compare it unclamped with the list's two ends.
 */
#include "core/PagingStrip.h"

#include <algorithm>
#include <cmath>

#include "core/Drawing.h"
#include "core/PageTurnButton.h"

namespace game {

int PagingStrip::lastOffset() const {
  return PageTurnButton::kPageStep * (pages - 1);
}

int PagingStrip::pageIndex(const GameState& s) const {
  const int offset = static_cast<int>(std::lround(s.homebutton));
  // With 8 pages the last offset is 28: offset 8 gives page 2, shown as "3/8", and a stray 40 is
  // clamped to 28, page 7.
  return std::clamp(offset, 0, lastOffset()) / PageTurnButton::kPageStep;
}

void PagingStrip::draw(rt::Canvas& canvas, const GameState& s) const {
  for (int frame = 0; frame < 2; ++frame)
    canvas.sprite(picture("spr_prevnext_pan", frame, x + (frame == 0 ? -plateDx : plateDx), y, 0.35));
  const std::string counter = std::to_string(pageIndex(s) + 1) + "/" + std::to_string(pages);
  canvas.text(centredText(counter, font, x, y));
}

void PagingStrip::putUpButtons(rt::World& w, const std::vector<std::string>& alsoRemoves) const {
  const GameState& s = gameOf(w).state;
  bool hasPrevious = false, hasNext = false;
  // Buttons already up are noted by direction, so a repeated call fills only the gap. With a
  // single page lastOffset is 0, and offset 0 needs neither button.
  for (const auto* b : w.all<PageTurnButton>()) (b->turn == PageTurnButton::Turn::Next ? hasNext : hasPrevious) = true;
  if (rt::gt(s.homebutton, 0) && !hasPrevious)
    w.create<PageTurnButton>(x - plateDx, y, PageTurnButton::Turn::Previous, alsoRemoves);
  if (rt::lt(s.homebutton, lastOffset()) && !hasNext)
    w.create<PageTurnButton>(x + plateDx, y, PageTurnButton::Turn::Next, alsoRemoves);
}

}  // namespace game
