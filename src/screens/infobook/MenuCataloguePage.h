#pragma once
// The book's menu catalogue: one chicken menu a page, 32 pages. Every page shows the
// menu's name and rating; a menu bought at least once also shows its picture before a
// turning shine, and its flavour description.
#include "screens/infobook/BookPage.h"

namespace game {

class MenuCataloguePage : public PagedBookPage {
 public:
  static constexpr const char* kKind = "MenuCataloguePage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kPages = 32;
  // A name longer than this has two lines and stands higher, to keep within the header.
  static constexpr int kShortNameLength = 12;
  static constexpr double kTitleTop = 210, kLongNameRaise = 17;
  static constexpr double kRatingY = 598, kDescriptionTop = 622;

  MenuCataloguePage() : PagedBookPage(kPages) {}
  void onCreate() override;
  void onDraw(rt::Canvas& canvas) override;
  void describe(rt::Archive& a) override;

  // Degrees, counter-clockwise; it rests while an unbought menu is shown.
  double shineAngle = 0;
};

}  // namespace game
