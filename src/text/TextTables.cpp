/*
 * Copies one language's wording from the constant text arrays into the tables the screens read.
 * Item names from four separate arrays share one table, each starting at its own first id, while
 * the flavour and resume lines are numbered from 1.
 */
#include "text/TextTables.h"

#include "runtime/Numbers.h"
#include "text/TextContent.h"

namespace game {
namespace {

// First ItemId of each catalogue block.
constexpr int kFirstMenu = 1, kFirstPromotion = 101, kFirstStaff = 201, kFirstBranch = 301;

}  // namespace

void buildTextTables(TextTables& s, double languagepick) {
  bool english;
  // The language is settled before anything is written, so an unknown value cannot leave the
  // tables half changed.
  if (rt::eq(languagepick, 0))
    english = false;
  else if (rt::eq(languagepick, 1))
    english = true;
  else
    return;
  auto in = [english](const text::Words& w) { return english ? w.en : w.ko; };

  // The loop follows the source's size, so systemuiname must hold at least as many entries; both
  // have 46.
  for (std::size_t i = 0; i < text::kInterface.size(); ++i) s.systemuiname[i] = in(text::kInterface[i]);
  s.savefailed = in(text::kSaveFailed);
  for (int k = 0; k < text::kMenuCount; ++k) {
    s.chickenmenu[kFirstMenu + k] = in(text::kMenus[k].name);
    s.flavordes[1 + k] = in(text::kMenus[k].flavour);
  }
  for (int k = 0; k < text::kPromotionCount; ++k) s.chickenmenu[kFirstPromotion + k] = in(text::kPromotions[k]);
  for (int k = 0; k < text::kStaffCount; ++k) {
    const text::StaffWords& member = text::kStaff[k];
    s.chickenmenu[kFirstStaff + k] = in(member.name);
    s.motive[1 + k] = in(member.motive);
    s.specialty[1 + k] = in(member.specialty);
    s.reason[1 + k] = in(member.reason);
  }
  // The last branch lands at 301 + 19 = 320, the final slot of chickenmenu, so adding a branch
  // means enlarging that table.
  for (int k = 0; k < text::kBranchCount; ++k) s.chickenmenu[kFirstBranch + k] = in(text::kBranches[k]);
}

}  // namespace game
