#pragma once
// The texts behind buildTextTables, each Korean wording beside its English one so that
// a translator edits both together. A "#" is a line break when drawn.
#include <array>
#include <string_view>

#include "text/UiText.h"

namespace game::text {

struct Words {
  std::string_view ko, en;
};

struct MenuWords {
  Words name, flavour;
};

// A staff member's name doubles as the title of their resume.
struct StaffWords {
  Words name, motive, specialty, reason;
};

inline constexpr int kMenuCount = 32;
inline constexpr int kPromotionCount = 20;
inline constexpr int kStaffCount = 20;
inline constexpr int kBranchCount = 20;

extern const std::array<Words, kUiTexts> kInterface;  // systemuiname, by index (UiText)
extern const Words kSaveFailed;                       // the notice of a save that failed
extern const std::array<MenuWords, kMenuCount> kMenus;
extern const std::array<Words, kPromotionCount> kPromotions;
extern const std::array<StaffWords, kStaffCount> kStaff;
extern const std::array<Words, kBranchCount> kBranches;  // the first is the home shop

}  // namespace game::text
