/*
 * Draws one page of a category's items and keeps its buttons in step with the game state. Each
 * draw works out the shown items from the shared offset homebutton, paints the rows, then creates
 * the buy buttons that are missing. Since a purchase removes every buy button, the next draw is
 * what offers them again, judged by the new levels and money.
 */
#include "screens/business/PurchaseList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Depths.h"
#include "core/Drawing.h"
#include "screens/business/BusinessLayout.h"
#include "screens/business/BuyButton.h"
#include "screens/business/PriceTag.h"

namespace game {
namespace {

const char* iconSprite(Category c) {
  switch (c) {
    case Category::Menu:
      return "spr_chicken_icon";
    case Category::Promotion:
      return "spr_rromotion_icon";
    case Category::Staff:
      return "spr_mob_icon";
    case Category::Branch:
      return "spr_chain_icon";
  }
  return "spr_chicken_icon";
}

// Rounds down before printing, because %.0f alone would round to nearest: 12.7 gives "12", not
// "13".
std::string wholeNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
  return buf;
}

}  // namespace

void PurchaseList::onCreate() {
  sprite = "spr_paper";
  image = 0;
  depth = depth::kPanelSheet;
  // The offset is shared state, so a new list resets it to begin at the category's first item.
  state().homebutton = 0;
}

int PurchaseList::offset() const {
  // Kept inside the category even if the shared offset was left elsewhere.
  return std::clamp(static_cast<int>(std::lround(state().homebutton)), 0, lastOffset());
}

// The offset counts items, not pages: with offset 4, row 2 shows the category's first id plus 6.
ItemId PurchaseList::itemAt(int row) const {
  return categoryInfo(category).first + offset() + row;
}

int PurchaseList::lastOffset() const {
  return paging().lastOffset();
}

PagingStrip PurchaseList::paging() const {
  // The last value is the number of full pages: 20 items in rows of 4 would give 5.
  return {x, kPlateY, kPlateDx, categoryInfo(category).count / kRows};
}

// The gain works out as 2 * tapmoney * (level + 1): with tapmoney 5 at level 3 it is 30 + 10,
// shown as "(+40)".
std::string PurchaseList::label(const GameState& s, ItemId id) {
  const double level = s.meunlevel[id];
  const double gain = s.tapmoney[id] * 2 * level + s.tapmoney[id] * 2;
  return s.chickenmenu[id] + s.ui(UiText::LevelPrefix) + wholeNumber(level) + "   (+" + wholeNumber(gain) + ")";
}

void PurchaseList::onDraw(rt::Canvas& canvas) {
  const GameState& s = state();
  drawSelf(canvas);
  canvas.text(centredText(s.ui(business::title(category)), "font3", x, kTitleY));

  for (int r = 0; r < kRows; ++r) {
    const double ry = rowY(r);
    canvas.sprite(picture("spr_menu01_pan", 0, x, ry));
    // The slot is dimmed: a row that can be bought shows the bright buy button over it.
    rt::SpriteDraw slot = picture("spr_menu01_pan2", 0, x + kSlotDx, ry + kSlotDy);
    slot.blend = {205, 185, 165};
    canvas.sprite(slot);
    canvas.sprite(picture("spr_menu01_pan4", 0, x + kIconDx, ry + kIconDy));
  }
  paging().draw(canvas, s);

  // Only items of level 1 or more get their picture; the others keep the bare plate. The frame is
  // the item's place in the category, so offset 4 and row 1 take frame 5.
  for (int r = 0; r < kRows; ++r) {
    if (!rt::ge(s.meunlevel[itemAt(r)], 1)) continue;
    canvas.sprite(picture(iconSprite(category), offset() + r, x + kIconDx, rowY(r) + kIconDy));
  }

  for (int r = 0; r < kRows; ++r) drawRow(canvas, r);
  putUpButtons();
  // An item at its cap has no price drawn by drawRow(); this picture covers its slot instead.
  for (int r = 0; r < kRows; ++r)
    if (!belowCap(s, itemAt(r))) canvas.sprite(picture("spr_menu01_pan3", 0, x + kSlotDx, rowY(r) + kSlotDy));
}

void PurchaseList::drawRow(rt::Canvas& canvas, int row) const {
  const GameState& s = state();
  const ItemId id = itemAt(row);
  const double ry = rowY(row);
  // In the menu category a name of 12 characters is drawn 10 lower than one of 13; other
  // categories always use the higher place.
  const bool higher = category != Category::Menu || rt::characterCount(s.chickenmenu[id]) > kShortNameLength;
  rt::TextDraw text = centredText(label(s, id), "font4", x + kLabelDx, ry + kLabelDy + (higher ? 0 : kLowerLabelDrop));
  text.halign = rt::HAlign::Left;
  text.valign = rt::VAlign::Top;
  canvas.text(text);
  if (belowCap(s, id)) drawPriceTag(canvas, x + kSlotDx, ry + kSlotDy, s.menumoney[id], kPriceOnSlot);
}

void PurchaseList::putUpButtons() {
  const GameState& s = state();
  paging().putUpButtons(world(), {BuyButton::kKind});

  // Marks the rows already served, so that repeated draws do not stack buttons. all() returns live
  // elements only, so a destroyed button leaves its row free for a new one.
  bool rowHasButton[kRows] = {};
  for (const auto* b : world().all<BuyButton>())
    if (b->row >= 0 && b->row < kRows) rowHasButton[b->row] = true;
  for (int r = 0; r < kRows; ++r) {
    const ItemId id = itemAt(r);
    if (!rowHasButton[r] && canBuy(s, id)) world().create<BuyButton>(x + kSlotDx, rowY(r) + kSlotDy, r, id);
  }
}

void PurchaseList::describe(rt::Archive& a) {
  business::describeCategory(a, category);
}

}  // namespace game
