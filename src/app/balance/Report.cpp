#include "app/balance/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/NumberText.h"

namespace balance {
namespace {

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
  return startsWith(m.what, "first ") || startsWith(m.what, "every ") || startsWith(m.what, "the ending") ||
         startsWith(m.what, "back in");
}

std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string gameTime(double seconds) {
  const long s = std::lround(seconds);
  const long days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60;
  if (days > 0) return format("%.0f d %02.0f h", double(days), double(hours));
  if (hours > 0) return format("%.0f h %02.0f min", double(hours), double(minutes));
  return format("%.0f min %02.0f s", double(minutes), double(s % 60));
}

std::string summary(const StudyResult& r, const StudyOptions& o) {
  std::ostringstream out;
  const double perSecond = 30.0 / o.strategy.tapEvery;
  out << "strategy: tap " << format("%.2g", perSecond) << " times a second; buy the item with the most income per "
      << "price as soon as it is affordable; boosters " << (o.strategy.boosters ? "used whenever offered" : "not used")
      << "\n";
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
      << ", drinks: " << r.play.drinks << ", videos watched: " << r.play.videos << "\n";
  out << "final income per tap: " << game::groupDigits(r.finalIncome) << (r.allAtCap ? " (every item at its cap)" : "")
      << "\n";
  out << "simulated " << r.frames << " frames in " << format("%.1f", r.wallSeconds) << " s of processor time ("
      << format("%.0f", static_cast<double>(r.frames) / 30 / std::max(r.wallSeconds, 1e-9))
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
  constexpr double kW = 960, kH = 560, kLeft = 80, kRight = 30, kTop = 50, kBottom = 60;
  // Game time on a log scale, from ten seconds: an idle game's early minutes and its last
  // weeks both get room.
  constexpr double kFirstSecond = 10;
  const double last = std::max(r.samples.empty() ? 60.0 : r.samples.back().seconds, 2 * kFirstSecond);
  double top = 1;
  for (const auto& s : r.samples) top = std::max({top, s.purse, s.income});
  const double decades = std::ceil(std::log10(top));
  auto px = [&](double seconds) {
    const double span = std::log10(last / kFirstSecond);
    return kLeft + (kW - kLeft - kRight) * std::log10(std::max(seconds, kFirstSecond) / kFirstSecond) / span;
  };
  auto py = [&](double v) {
    const double l = std::log10(std::max(v, 1.0));
    return kTop + (kH - kTop - kBottom) * (1 - l / decades);
  };
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH << "\" viewBox=\"0 0 " << kW
      << " " << kH << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#fffaf2\"/>\n"
      << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"16\" fill=\"#3a2410\">" << escapeXml(title) << "</text>\n";
  // Axes: decades of money up the side, game hours along the bottom.
  for (int d = 0; d <= decades; ++d) {
    const double y = py(std::pow(10.0, d));
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kW - kRight << "\" y2=\"" << y
        << "\" stroke=\"#e6d8c4\"/>\n<text x=\"" << kLeft - 8 << "\" y=\"" << y + 4
        << "\" text-anchor=\"end\" fill=\"#5a4630\">1e" << d << "</text>\n";
  }
  struct Tick {
    double seconds;
    const char* label;
  };
  for (const Tick t : {Tick{60, "1 min"}, Tick{600, "10 min"}, Tick{3600, "1 h"}, Tick{36000, "10 h"},
                       Tick{86400, "1 d"}, Tick{864000, "10 d"}, Tick{2592000, "30 d"}, Tick{8640000, "100 d"}}) {
    if (t.seconds > last) break;
    const double x = px(t.seconds);
    svg << "<line x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\"" << kH - kBottom
        << "\" stroke=\"#f0e6d8\"/>\n<text x=\"" << x << "\" y=\"" << kH - kBottom + 18
        << "\" text-anchor=\"middle\" fill=\"#5a4630\">" << t.label << "</text>\n";
  }
  svg << "<text x=\"" << (kLeft + kW - kRight) / 2 << "\" y=\"" << kH - 18
      << "\" text-anchor=\"middle\" fill=\"#3a2410\">game time (log scale)</text>\n";
  // One point per half pixel of time: each keeps the highest purse of its stretch.
  std::ostringstream purse, income;
  auto emit = [&](double x, double high, double perTap) {
    purse << format("%.1f,%.1f ", x, py(high));
    income << format("%.1f,%.1f ", x, py(perTap));
  };
  double column = -1, high = 0, perTap = 0;
  for (const auto& sample : r.samples) {
    const double x = std::floor(px(sample.seconds) * 2) / 2;
    if (x != column && column >= 0) {
      emit(column, high, perTap);
      high = 0;
    }
    column = x;
    high = std::max(high, sample.purse);
    perTap = sample.income;
  }
  if (column >= 0) emit(column, high, perTap);
  svg << "<polyline fill=\"none\" stroke=\"#f08a24\" stroke-width=\"1.2\" points=\"" << purse.str() << "\"/>\n"
      << "<polyline fill=\"none\" stroke=\"#1c8c8c\" stroke-width=\"2\" points=\"" << income.str() << "\"/>\n";
  // Milestones: the main ones as labelled lines, each branch as a tick on the income line.
  int label = 0;
  for (const auto& m : r.milestones) {
    const double x = px(m.seconds);
    if (startsWith(m.what, "branch ")) {
      const double y = py(m.income);
      svg << "<line x1=\"" << x << "\" y1=\"" << y - 6 << "\" x2=\"" << x << "\" y2=\"" << y + 6
          << "\" stroke=\"#7a3fa0\" stroke-width=\"1.5\"/>\n";
      continue;
    }
    if (!isMain(m) || startsWith(m.what, "back in")) continue;
    const double ly = kTop + 14 + 14 * (label++ % 8);
    const bool nearRightEdge = x > kW - kRight - 220;  // such labels read leftwards from their line
    svg << "<line x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\"" << kH - kBottom
        << "\" stroke=\"#b03030\" stroke-dasharray=\"3 3\"/>\n<text x=\"" << (nearRightEdge ? x - 3 : x + 3)
        << "\" y=\"" << ly << "\" text-anchor=\"" << (nearRightEdge ? "end" : "start")
        << "\" fill=\"#b03030\" font-size=\"11\">" << escapeXml(m.what) << "</text>\n";
  }
  svg << "<rect x=\"" << kW - kRight - 250 << "\" y=\"" << kH - kBottom - 62
      << "\" width=\"240\" height=\"52\" fill=\"#fffaf2\" stroke=\"#e6d8c4\"/>\n"
      << "<line x1=\"" << kW - kRight - 240 << "\" y1=\"" << kH - kBottom - 46 << "\" x2=\"" << kW - kRight - 215
      << "\" y2=\"" << kH - kBottom - 46 << "\" stroke=\"#f08a24\" stroke-width=\"2\"/><text x=\"" << kW - kRight - 208
      << "\" y=\"" << kH - kBottom - 42 << "\">purse</text>\n"
      << "<line x1=\"" << kW - kRight - 240 << "\" y1=\"" << kH - kBottom - 26 << "\" x2=\"" << kW - kRight - 215
      << "\" y2=\"" << kH - kBottom - 26 << "\" stroke=\"#1c8c8c\" stroke-width=\"2\"/><text x=\"" << kW - kRight - 208
      << "\" y=\"" << kH - kBottom - 22 << "\">income per tap (ticks: branches)</text>\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace balance
