#include "core/NumberText.h"

#include <cmath>
#include <cstdio>

#include "runtime/Canvas.h"

namespace game {

std::string groupDigits(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(std::fabs(value)));
  std::string digits = buf;
  // Walk from the right: while more than three ungrouped characters remain, insert a
  // comma before the last three of them.
  std::size_t run = digits.size();
  while (run > 3) {
    digits.insert(run - 3, ",");
    run -= 3;
  }
  return value < 0 ? "-" + digits : digits;
}

Fit fitScale(const std::string& text, int limit, double shrink, double drop) {
  const int extra = rt::characterCount(text) - limit;
  if (extra <= 0) return {};
  return {1 - extra * shrink, extra * drop};
}

}  // namespace game
