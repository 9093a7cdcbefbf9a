#pragma once
// Where the info book puts its parts (room coordinates of the main room, whose view rests
// at x 102), and the values of menu02tap, the page shown (the tabs' are in BookTabs.h).
#include "core/Depths.h"

namespace game::book {

enum Tab { kSettings = 0, kMenus = 1, kFranchise = 2, kStaff = 3 };

// The panel and every page share one centre.
inline constexpr double kX = 372, kY = 500;
inline constexpr double kBackdropX = 102, kBackdropY = 0;
// Tabs stand on the panel's top edge, left of the close button at its top right corner.
inline constexpr double kTabY = 104;
inline constexpr double kCloseX = 608, kCloseY = 144;
inline constexpr double kSettingsX = 372, kSettingsY = 898;

// Inside a page (sheet 460 x 640 around the centre): the header above the sheet's rule,
// the picture, the divider under it, the text, and the paging strip at the foot.
inline constexpr double kTitleY = 226;
inline constexpr double kPictureY = 420;
inline constexpr double kDividerY = 562;
inline constexpr double kPlateY = 772, kPlateDx = 92;
inline constexpr double kTextLeft = 168;

inline constexpr double kInnerSheetDepth = depth::kPanelSheet - 5;

}  // namespace game::book
