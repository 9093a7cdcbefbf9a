#pragma once
// The study's chart: money over game time, both on log scales (an idle game's first minutes
// and its last weeks, its first coins and its last billions all get room), as SVG. No text
// stands inside the plot, so none can cover a line: each milestone is a numbered badge in a
// row above the plot, pushed apart from its neighbours and joined to its moment by a line,
// and the badges' meanings are listed below the axes with the legend.
#include <string>
#include <vector>

namespace balance {

class MoneyPlot {
 public:
  struct Point {
    double seconds, value;
  };

  // `lastSeconds` and `topValue` are the ends of the axes.
  MoneyPlot(std::string title, double lastSeconds, double topValue);

  // A line through the points, in order of time; several points in one column of the plot
  // show as their highest.
  void line(const std::vector<Point>& points, const std::string& colour, double width, const std::string& legend);
  // A short upright mark on a line (a branch opened); the legend names all marks of a colour once.
  void tick(Point at, const std::string& colour);
  void tickLegend(const std::string& colour, const std::string& legend);
  // A moment of the game, numbered in the order they are given.
  void milestone(double seconds, const std::string& label);
  void dot(Point at, const std::string& colour);

  std::string svg() const;

  static constexpr double kWidth = 960;

 private:
  struct Stroke {
    std::string colour;
    double width;
    std::vector<std::pair<double, double>> points;
  };
  struct Legend {
    std::string colour, text;
    bool tick;
  };
  double px(double seconds) const;
  double py(double value) const;
  // The badges' centres: in the order of their moments, at least a badge apart.
  std::vector<double> badgeCentres() const;

  std::string title_;
  double last_, decades_;
  double left_;                  // the plot's left edge
  std::vector<Stroke> strokes_;  // the lines and the ticks
  std::vector<std::pair<Point, std::string>> dots_;
  std::vector<std::pair<double, std::string>> milestones_;  // x in the plot, label
  std::vector<Legend> legend_;
};

}  // namespace balance
