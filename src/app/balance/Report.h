#pragma once
// What the balance study prints: the milestone table (Markdown), a summary, and the plot
// of purse and income per tap over game time with the main milestones marked (SVG); for
// several strategies, one table and one plot of them side by side.
#include <string>
#include <vector>

#include "app/balance/BalanceStudy.h"

namespace balance {

// "12 h 05 min", "3 min 20 s", "41 d 06 h"
std::string gameTime(double seconds);
std::string summary(const StudyResult& r, const StudyOptions& o);
// Every milestone with `all`; otherwise the firsts, the branches, each category's last
// cap and the ending.
std::string milestoneTable(const StudyResult& r, bool all);
std::string plotSvg(const StudyResult& r, const std::string& title);
// Strategies side by side: a column each, a row for each milestone and each count.
std::string compareTable(const std::vector<StudyResult>& results, const std::vector<StudyOptions>& options);
// The income per tap of each strategy over game time, its ending marked.
std::string comparePlotSvg(const std::vector<StudyResult>& results, const std::vector<StudyOptions>& options,
                           const std::string& title);

}  // namespace balance
