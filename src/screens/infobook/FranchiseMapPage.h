#pragma once
// The book's franchise page: one branch a page, 20 pages. Every page shows the branch's
// name; an opened branch also shows its picture and a plate that marks it as the branch
// on show, or, for any other opened branch, the button that chooses it.
#include "screens/infobook/BookPage.h"

namespace game {

class FranchiseMapPage : public PagedBookPage {
 public:
  static constexpr const char* kKind = "FranchiseMapPage";
  static constexpr int kMaxCount = 1;  // the most a save may hold
  static constexpr int kPages = 20;
  static constexpr int kFirstBranch = 301;
  static constexpr double kPlateY = 580;

  FranchiseMapPage();
  void onDraw(rt::Canvas& canvas) override;
};

}  // namespace game
