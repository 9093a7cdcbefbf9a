/*
 * Builds a chart with two log axes as SVG text; it is filled first and written out last. The
 * constructor fixes both axes, so later calls can turn seconds and money into pixels at once or
 * leave that to the end with the same result. Curves and short marks share one list of strokes,
 * painted in the order they were added. Writing the picture changes none of the stored data. SVG
 * paints later elements over earlier ones, so the order of output is also the stacking order.
 */
#include "app/balance/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/NumberText.h"

namespace balance {
namespace {

constexpr double kRight = 30, kTop = 84, kPlotHeight = 440;
constexpr double kBottom = kTop + kPlotHeight;
constexpr double kBadgeY = 56, kBadge = 9;  // the badges' row and radius
constexpr double kFirstSecond = 10;         // the time axis starts at ten seconds
constexpr double kLegendTop = kBottom + 64, kLegendRow = 18;

// Works character by character, so the ampersand of an entity just written is not escaped again.
// Quotes pass through unchanged: the result suits text between tags, not attribute values.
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

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

// The lower bounds keep px() and py() from dividing by zero: the time axis reaches at least 20
// seconds and the money axis at least one decade. The top is rounded up to a whole decade, so
// 2500, with a logarithm of about 3.4, gives 4 decades and an axis ending at 10000. left_ is
// computed from decades_, which must therefore stay declared before it in the class.
MoneyPlot::MoneyPlot(std::string title, double lastSeconds, double topValue)
    : title_(std::move(title)),
      last_(std::max(lastSeconds, 2 * kFirstSecond)),
      decades_(std::max(1.0, std::ceil(std::log10(std::max(topValue, 10.0))))),
      // Room for the money's longest figure, 7 pixels a character at the axis's size.
      left_(std::max(130.0, 7.0 * static_cast<double>(game::groupDigits(std::pow(10.0, decades_)).size()) + 16)) {}

// Equal ratios of time take equal widths. With left_ at 130 and last_ at 100000 the axis is 800
// pixels wide and spans 4 decades, so 100 seconds lies one decade in, at x = 330. Times before the
// axis starts sit on its left edge; times past last_ are not clamped.
double MoneyPlot::px(double seconds) const {
  const double span = std::log10(last_ / kFirstSecond);
  return left_ + (kWidth - left_ - kRight) * std::log10(std::max(seconds, kFirstSecond) / kFirstSecond) / span;
}

double MoneyPlot::py(double value) const {
  return kTop + kPlotHeight * (1 - std::log10(std::max(value, 1.0)) / decades_);
}

void MoneyPlot::line(const std::vector<Point>& points, const std::string& colour, double width,
                     const std::string& legend) {
  // One point per half pixel of time, the highest of its stretch.
  Stroke s{colour, width, {}};
  // Only the last stored point is compared, so the points have to come in order of time. For
  // example, x = 330.2 and 330.4 both become 330.0 and share a point that keeps the smaller y, the
  // higher value; 330.6 becomes 330.5 and starts a new one.
  for (const auto& p : points) {
    const double x = std::floor(px(p.seconds) * 2) / 2, y = py(p.value);
    if (!s.points.empty() && s.points.back().first == x)
      s.points.back().second = std::min(s.points.back().second, y);
    else
      s.points.emplace_back(x, y);
  }
  strokes_.push_back(std::move(s));
  if (!legend.empty()) legend_.push_back({colour, legend, false});
}

void MoneyPlot::tick(Point at, const std::string& colour) {
  const double x = px(at.seconds), y = py(at.value);
  strokes_.push_back({colour, 1.5, {{x, y - 6}, {x, y + 6}}});
}

void MoneyPlot::tickLegend(const std::string& colour, const std::string& legend) {
  legend_.push_back({colour, legend, true});
}

void MoneyPlot::milestone(double seconds, const std::string& label) {
  milestones_.emplace_back(px(seconds), label);
}

void MoneyPlot::dot(Point at, const std::string& colour) {
  dots_.emplace_back(at, colour);
}

std::vector<double> MoneyPlot::badgeCentres() const {
  constexpr double kGap = 2 * kBadge + 3;
  std::vector<double> b;
  for (const auto& m : milestones_) b.push_back(m.first);
  // Pushed right past their left neighbours, then left inside the picture's right edge,
  // then right again inside its left edge: in order, and apart while they fit.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::max(b[i], i ? b[i - 1] + kGap : left_);
  // Marks at 925 and 928 leave the first pass at 925 and 946; here the last is pulled back to the
  // edge at 930 and its neighbour to 909.
  for (std::size_t i = b.size(); i-- > 0;) b[i] = std::min(b[i], i + 1 < b.size() ? b[i + 1] - kGap : kWidth - kRight);
  // This matters when the row is overfull: the pass before may have pushed the first badges left
  // of the plot, and now the surplus runs off the right side instead.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::max(b[i], i ? b[i - 1] + kGap : left_);
  return b;
}

std::string MoneyPlot::svg() const {
  // The height goes into the opening tag, so the rows drawn at the end are counted here, and the
  // two have to agree. Two columns mean half the milestones, rounded up: 5 take 3 rows.
  const double listRows = std::ceil(static_cast<double>(milestones_.size()) / 2);
  const double height = kLegendTop + kLegendRow * (static_cast<double>(legend_.size()) + listRows) + 8;
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << kWidth << " " << height
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fffaf2\"/>\n"
      << "<text x=\"" << left_ << "\" y=\"28\" font-size=\"16\" fill=\"#3a2410\">" << escapeXml(title_) << "</text>\n";
  // Money up the side, a decade a line, written as the game writes money; every other
  // decade once they crowd.
  const int every = decades_ > 12 ? 2 : 1;
  for (int d = 0; d <= decades_; ++d) {
    const double y = py(std::pow(10.0, d));
    svg << "<line x1=\"" << left_ << "\" y1=\"" << num(y) << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << num(y)
        << "\" stroke=\"#e6d8c4\"/>\n";
    if (d % every == 0)
      svg << "<text x=\"" << left_ - 8 << "\" y=\"" << num(y + 4) << "\" text-anchor=\"end\" fill=\"#5a4630\">"
          << game::groupDigits(std::pow(10.0, d)) << "</text>\n";
  }
  struct Tick {
    double seconds;
    const char* label;
  };
  for (const Tick t : {Tick{60, "1 min"}, Tick{600, "10 min"}, Tick{3600, "1 h"}, Tick{36000, "10 h"},
                       Tick{86400, "1 d"}, Tick{864000, "10 d"}, Tick{2592000, "30 d"}, Tick{8640000, "100 d"}}) {
    if (t.seconds > last_) break;
    const double x = px(t.seconds);
    svg << "<line x1=\"" << num(x) << "\" y1=\"" << kTop << "\" x2=\"" << num(x) << "\" y2=\"" << kBottom
        << "\" stroke=\"#f0e6d8\"/>\n<text x=\"" << num(x) << "\" y=\"" << kBottom + 18
        << "\" text-anchor=\"middle\" fill=\"#5a4630\">" << t.label << "</text>\n";
  }
  svg << "<rect x=\"" << left_ << "\" y=\"" << kTop << "\" width=\"" << kWidth - left_ - kRight << "\" height=\""
      << kPlotHeight << "\" fill=\"none\" stroke=\"#c8b49a\"/>\n"
      << "<text x=\"" << (left_ + kWidth - kRight) / 2 << "\" y=\"" << kBottom + 40
      << "\" text-anchor=\"middle\" fill=\"#3a2410\">game time (log scale)</text>\n";
  svg << "<text x=\"8\" y=\"" << kTop - 10 << "\" fill=\"#3a2410\">money (log scale)</text>\n";
  // The milestones' lines go under the curves.
  const auto badges = badgeCentres();
  // Each line slants from its badge to the true moment at the plot's top edge, then drops straight
  // down, so a badge that was pushed aside still points at its time.
  for (std::size_t i = 0; i < milestones_.size(); ++i) {
    const double x = milestones_[i].first;
    svg << "<polyline fill=\"none\" stroke=\"#b03030\" stroke-dasharray=\"3 3\" points=\"" << num(badges[i]) << ","
        << kBadgeY + kBadge << " " << num(x) << "," << kTop << " " << num(x) << "," << kBottom << "\"/>\n";
  }
  for (const Stroke& s : strokes_) {
    svg << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"" << s.width << "\" points=\"";
    for (std::size_t i = 0; i < s.points.size(); ++i)
      svg << (i ? " " : "") << num(s.points[i].first) << "," << num(s.points[i].second);
    svg << "\"/>\n";
  }
  for (const auto& [at, colour] : dots_)
    svg << "<circle cx=\"" << num(px(at.seconds)) << "\" cy=\"" << num(py(at.value)) << "\" r=\"4\" fill=\"" << colour
        << "\"/>\n";
  for (std::size_t i = 0; i < milestones_.size(); ++i)
    svg << "<circle cx=\"" << num(badges[i]) << "\" cy=\"" << kBadgeY << "\" r=\"" << kBadge
        << "\" fill=\"#b03030\"/><text x=\"" << num(badges[i]) << "\" y=\"" << kBadgeY + 4
        << "\" text-anchor=\"middle\" font-size=\"11\" fill=\"#ffffff\">" << i + 1 << "</text>\n";
  // Below the axes: the legend, a row an entry, then what each badge marks, in two columns.
  double y = kLegendTop;
  for (const Legend& l : legend_) {
    if (l.tick)
      svg << "<line x1=\"" << left_ + 12 << "\" y1=\"" << y - 10 << "\" x2=\"" << left_ + 12 << "\" y2=\"" << y + 2
          << "\" stroke=\"" << l.colour << "\" stroke-width=\"1.5\"/>";
    else
      svg << "<line x1=\"" << left_ << "\" y1=\"" << y - 4 << "\" x2=\"" << left_ + 25 << "\" y2=\"" << y - 4
          << "\" stroke=\"" << l.colour << "\" stroke-width=\"2\"/>";
    svg << "<text x=\"" << left_ + 32 << "\" y=\"" << y << "\" fill=\"#3a2410\">" << escapeXml(l.text) << "</text>\n";
    y += kLegendRow;
  }
  // With 5 milestones half is 3: numbers 1 to 3 fill the left column, 4 and 5 the right one,
  // starting again at the top row.
  const std::size_t half = static_cast<std::size_t>(listRows);
  for (std::size_t i = 0; i < milestones_.size(); ++i) {
    const double x = i < half ? left_ - 26 : (left_ + kWidth) / 2,
                 row = y + kLegendRow * static_cast<double>(i % std::max<std::size_t>(half, 1));
    svg << "<text x=\"" << x + 18 << "\" y=\"" << row << "\" text-anchor=\"end\" fill=\"#b03030\">" << i + 1
        << "</text><text x=\"" << x + 26 << "\" y=\"" << row << "\" fill=\"#3a2410\">"
        << escapeXml(milestones_[i].second) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace balance
