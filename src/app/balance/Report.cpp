/*
 * Turns the results of finished studies into text for people: a summary in sentences, Markdown
 * tables and SVG charts, for one run or for several side by side. Nothing here plays the game;
 * each report is built from its arguments alone and returned as a string. Milestones are
 * recognised by the opening words of their English text, so that wording decides which get a row,
 * a badge or a tick. The comparisons match results to options by position. Frame counts become
 * game time at 30 frames a second.
 */
#include "app/balance/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/balance/Plot.h"
#include "core/NumberText.h"

namespace balance {
namespace {

// The arguments travel as doubles, so fmt may hold only floating-point conversions; whole numbers
// are cast and printed with %.0f. Arguments the format does not use are ignored, and text beyond
// 127 characters is cut off.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The milestones worth a line of their own in the short table and a mark on the plot.
bool isMain(const Milestone& m) {
  // "every branch at its cap" counts as main, but a text that starts with "branch " does not;
  // callers that want those test for them separately.
  return startsWith(m.what, "first ") || startsWith(m.what, "every ") || startsWith(m.what, "the ending") ||
         startsWith(m.what, "back in");
}

// A milestone's name without its item: "first menu", "every branch at its cap", "the ending".
std::string milestoneKey(const Milestone& m) {
  // Without a colon, find() returns npos and the whole text is the key.
  return m.what.substr(0, m.what.find(':'));
}

const char* kStrategyColours[] = {"#1c8c8c", "#f08a24", "#7a3fa0", "#b03030",
                                  "#3a7a20", "#2050b0", "#8a6a10", "#c04890"};

std::string describe(const Strategy& s) {
  return "tap " + format("%.3g", s.tapsPerSecond()) + " times a second; buy the item with " +
         (s.buying == Buying::Cheapest ? "the lowest price" : "the most income per price") +
         " as soon as it is affordable; boosters " + (s.boosters ? "used whenever offered" : "not used") + "; " +
         (s.videos ? "every video watched to its end" : "every video closed at once");
}

}  // namespace

std::string gameTime(double seconds) {
  // Rounding to whole seconds comes first, so 59.7 becomes "1 min 00 s" and not "0 min 60 s". The
  // largest unit above zero is shown with the next one down, and the rest is dropped: 93784
  // seconds are 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1 d 02 h".
  const long s = std::lround(seconds);
  const long days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60;
  if (days > 0) return format("%.0f d %02.0f h", double(days), double(hours));
  if (hours > 0) return format("%.0f h %02.0f min", double(hours), double(minutes));
  return format("%.0f min %02.0f s", double(minutes), double(s % 60));
}

std::string summary(const StudyResult& r, const StudyOptions& o) {
  std::ostringstream out;
  out << "strategy: " << strategyName(o.strategy) << " (" << describe(o.strategy) << ")\n";
  // A stopped run that had not reached the ending gets this line and the "NOT reached" line below,
  // both with the same game time.
  if (r.stopped)
    out << "PARTIAL RUN: stopped after " << gameTime(static_cast<double>(r.frames) / 30) << " of game time, with "
        << format("%.1f", 100 * r.shareBought) << " % of the item levels bought\n";
  if (o.strategy.boosters) {
    if (!r.play.radioBuilt) out << "radio fever: not in this build (its bar button opens nothing); played without it\n";
    if (!r.play.drinksBuilt)
      out << "energy drink: not in this build (its bar button opens nothing); played without it\n";
  }
  if (r.endingSeconds)
    out << "ending reached after " << gameTime(*r.endingSeconds) << " of game time ("
        << format("%.1f", *r.endingSeconds / 3600) << " hours)\n";
  else
    out << "ending NOT reached within " << gameTime(static_cast<double>(r.frames) / 30) << " of game time\n";
  out << "the congratulation " << (r.play.congratulated ? "showed" : "did not show") << "; the ending scene "
      << (r.play.sceneSeen ? "played" : "did not play") << "; "
      << (r.play.backInShop ? "back in a working shop" : "not back in the shop") << "\n";
  out << "purchases: " << r.purchases << ", taps: " << r.play.taps << ", fevers: " << r.play.fevers
      << ", drinks: " << r.play.drinks << ", videos watched: " << r.play.videos
      << ", interstitials: " << r.play.interstitials << "\n";
  out << "final income per tap: " << game::groupDigits(r.finalIncome) << (r.allAtCap ? " (every item at its cap)" : "")
      << "\n";
  // The floor of 1e-9 avoids a division by zero when the processor time was too short to measure.
  out << "simulated " << r.frames << " frames in " << format("%.1f", r.cpuSeconds) << " s of processor time ("
      << format("%.0f", static_cast<double>(r.frames) / 30 / std::max(r.cpuSeconds, 1e-9))
      << " times faster than the game runs)\n";
  return out.str();
}

std::string milestoneTable(const StudyResult& r, bool all) {
  std::ostringstream out;
  out << "| game time | hours | milestone | purse | income per tap |\n|---|---|---|---|---|\n";
  for (const auto& m : r.milestones) {
    if (!all && !isMain(m) && !startsWith(m.what, "branch ")) continue;
    out << "| " << gameTime(m.seconds) << " | " << format("%.1f", m.seconds / 3600) << " | " << m.what << " | "
        << game::groupDigits(m.purse) << " | " << game::groupDigits(m.income) << " |\n";
  }
  return out.str();
}

std::string plotSvg(const StudyResult& r, const std::string& title) {
  double top = 1;
  std::vector<MoneyPlot::Point> purse, income;
  for (const auto& s : r.samples) {
    top = std::max({top, s.purse, s.income});
    purse.push_back({s.seconds, s.purse});
    income.push_back({s.seconds, s.income});
  }
  // Without samples both curves are empty and the time axis ends at one minute.
  MoneyPlot plot(title, r.samples.empty() ? 60.0 : r.samples.back().seconds, top);
  plot.line(purse, "#f08a24", 1.2, "purse");
  plot.line(income, "#1c8c8c", 2, "income per tap");
  bool branches = false;
  for (const auto& m : r.milestones) {
    if (startsWith(m.what, "branch ")) {
      // The mark takes its height from the income at that moment. It is added after the curves, so
      // it is painted over them.
      plot.tick({m.seconds, m.income}, "#7a3fa0");
      branches = true;
    } else if (isMain(m) && !startsWith(m.what, "back in")) {
      // Badges are numbered in the order of r.milestones, and the return to the shop gets none.
      plot.milestone(m.seconds, gameTime(m.seconds) + ": " + m.what);
    }
  }
  if (branches) plot.tickLegend("#7a3fa0", "a branch opened");
  return plot.svg();
}

std::string compareTable(const std::vector<StudyResult>& results, const std::vector<StudyOptions>& options) {
  std::ostringstream out;
  out << "| |";
  // The header has a column for each option, the rows below a cell for each result, so both lists
  // need the same length and order.
  for (const auto& o : options) out << " " << strategyName(o.strategy) << " |";
  out << "\n|---|";
  for (std::size_t i = 0; i < options.size(); ++i) out << "---|";
  out << "\n";
  // The milestones in the order the first strategy met them, then any the others met.
  std::vector<std::string> keys;
  // Keys are compared, not whole texts, so "first menu: A" in one run and "first menu: B" in
  // another share the row "first menu".
  for (const auto& r : results)
    for (const auto& m : r.milestones)
      if (isMain(m) && !startsWith(m.what, "back in") &&
          std::find(keys.begin(), keys.end(), milestoneKey(m)) == keys.end())
        keys.push_back(milestoneKey(m));
  for (const auto& key : keys) {
    out << "| " << key << " |";
    for (const auto& r : results) {
      // The first match counts: if a run lists several milestones under one key, the earliest in
      // its list gives the time.
      const auto m = std::find_if(r.milestones.begin(), r.milestones.end(),
                                  [&](const Milestone& x) { return milestoneKey(x) == key; });
      out << " " << (m == r.milestones.end() ? std::string("not reached") : gameTime(m->seconds)) << " |";
    }
    out << "\n";
  }
  // cell is called once per result and may return anything the stream can print; its results fill
  // the row in the same order as the header.
  auto row = [&](const char* name, auto cell) {
    out << "| " << name << " |";
    for (const auto& r : results) out << " " << cell(r) << " |";
    out << "\n";
  };
  auto count = [](long n) { return game::groupDigits(static_cast<double>(n)); };
  row("game time played", [](const StudyResult& r) {
    return gameTime(static_cast<double>(r.frames) / 30) + (r.stopped ? " (partial)" : "");
  });
  row("purchases", [&](const StudyResult& r) { return count(r.purchases); });
  row("taps", [&](const StudyResult& r) { return count(r.play.taps); });
  row("fevers", [&](const StudyResult& r) { return count(r.play.fevers); });
  row("drinks", [&](const StudyResult& r) { return count(r.play.drinks); });
  row("videos watched", [&](const StudyResult& r) { return count(r.play.videos); });
  row("interstitials", [&](const StudyResult& r) { return count(r.play.interstitials); });
  row("final income per tap", [](const StudyResult& r) { return game::groupDigits(r.finalIncome); });
  row("processor time", [](const StudyResult& r) { return format("%.1f s", r.cpuSeconds); });
  return out.str();
}

std::string comparePlotSvg(const std::vector<StudyResult>& results, const std::vector<StudyOptions>& options,
                           const std::string& title) {
  // All runs share one pair of axes, or their curves could not be compared. The starting values
  // give usable axes even when no run has samples.
  double top = 10, last = 60;
  for (const auto& r : results)
    for (const auto& s : r.samples) {
      top = std::max(top, s.income);
      last = std::max(last, s.seconds);
    }
  MoneyPlot plot(title, last, top);
  for (std::size_t i = 0; i < results.size(); ++i) {
    // The palette has eight colours, so a ninth strategy gets the first one again.
    const char* colour = kStrategyColours[i % std::size(kStrategyColours)];
    std::vector<MoneyPlot::Point> income;
    for (const auto& s : results[i].samples) income.push_back({s.seconds, s.income});
    const auto& r = results[i];
    plot.line(income, colour, 2,
              strategyName(options[i].strategy) + ": " +
                  (r.endingSeconds ? "the ending after " + gameTime(*r.endingSeconds) + " (the dot)"
                                   : "no ending within " + gameTime(static_cast<double>(r.frames) / 30)));
    // A run without an ending gets no dot; its legend says how long it was played instead.
    if (r.endingSeconds) plot.dot({*r.endingSeconds, r.finalIncome}, colour);
  }
  return plot.svg();
}

}  // namespace balance
