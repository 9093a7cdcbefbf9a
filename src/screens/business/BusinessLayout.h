#pragma once
// Where the business panels put their parts (room coordinates of the main room, whose
// view starts at x 102), and the category value every business kind saves.
#include "core/Catalogue.h"
#include "runtime/Archive.h"

namespace game::business {

// Hub and pages share the panel's centre, the close button's place and the bottom place
// where a page shows its back button and the hub its inactive back image.
inline constexpr double kPanelX = 372, kPanelY = 490;
inline constexpr double kCloseX = 592, kCloseY = 134;
inline constexpr double kBackX = 372, kBackY = 858;
inline constexpr double kBackdropX = 102, kBackdropY = 0;

// The category's title and button label.
inline UiText title(Category c) {
  static constexpr UiText kTitles[] = {UiText::MenuCategory, UiText::PromotionCategory, UiText::StaffCategory,
                                       UiText::BranchCategory};
  return kTitles[static_cast<int>(c)];
}

inline void describeCategory(rt::Archive& a, Category& c) {
  int v = static_cast<int>(c);
  a.field("category", v);
  if (v < 0 || v >= static_cast<int>(kCategories.size())) throw rt::SnapshotError("bad category");
  c = static_cast<Category>(v);
}

}  // namespace game::business
