#pragma once
// The list sheet of a purchase page: draws four rows of its category every frame, from
// the offset homebutton, and puts up the paging and buy buttons the shown page needs
// (they take part from the next frame on).
#include "core/Catalogue.h"
#include "core/GameElement.h"
#include "core/PagingStrip.h"

namespace game {

class PurchaseList : public GameElement {
 public:
  static constexpr const char* kKind = "PurchaseList";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kRows = 4;
  static constexpr double kX = 372, kY = 505;
  static constexpr double kTitleY = 152;  // on the page panel's ribbon
  static constexpr double kFirstRowY = 293, kRowSpacing = 126;
  static constexpr double kPlateY = 775, kPlateDx = 92;
  // Parts of a row, from the row's centre.
  static constexpr double kIconDx = -156, kIconDy = -2;
  static constexpr double kLabelDx = -96, kLabelDy = -48, kLowerLabelDrop = 10;
  static constexpr double kSlotDx = 128, kSlotDy = 27;
  // Menu names longer than this are drawn at the higher label position.
  static constexpr int kShortNameLength = 12;

  explicit PurchaseList(Category category = Category::Menu) : category(category) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  static double rowY(int row) { return kFirstRowY + kRowSpacing * row; }
  // The text of a row's label: name, then Lv. with the level and the gain of one more level.
  static std::string label(const GameState& s, ItemId id);

  Category category;

 private:
  int offset() const;
  ItemId itemAt(int row) const;
  int lastOffset() const;
  PagingStrip paging() const;
  void drawRow(rt::Canvas& canvas, int row) const;
  void putUpButtons();
};

}  // namespace game
