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

// A value shown in whole units is the whole number it lies within the tolerance of, if
// any: a count-down lowered by 1/30 a frame reads 60 at 59.99999999997, and 0, not -1,
// at -2.3e-11.
inline double floorTol(double v) {
  return std::floor(v + kTolerance);
}
inline double ceilTol(double v) {
  return std::ceil(v - kTolerance);
}

}  // namespace rt
