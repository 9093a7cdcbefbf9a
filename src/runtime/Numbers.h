#pragma once
// Number rules every element uses: values are doubles, two values within kTolerance
// are equal for every comparison, and a number is "true" above 0.5.
#include <cmath>

namespace rt {

inline constexpr double kTolerance = 0.00001;

inline bool eq(double a, double b) {
  return std::fabs(a - b) <= kTolerance;
}
inline bool ne(double a, double b) {
  return !eq(a, b);
}
inline bool lt(double a, double b) {
  return a < b && !eq(a, b);
}
inline bool gt(double a, double b) {
  return a > b && !eq(a, b);
}
inline bool le(double a, double b) {
  return a < b || eq(a, b);
}
inline bool ge(double a, double b) {
  return a > b || eq(a, b);
}
inline bool truthy(double v) {
  return v > 0.5;
}

}  // namespace rt
