#pragma once
// How the game writes money: digits grouped by commas, and a long figure drawn smaller
// and a little lower so it keeps to its place.
#include <string>

namespace game {

// 1234567 gives "1,234,567"; 999 stays "999". Negative numbers keep their sign.
std::string groupDigits(double value);

struct Fit {
  double scale = 1;  // of the text's size
  double drop = 0;   // pixels lower
};
// A text longer than `limit` characters shrinks by `shrink` and drops by `drop` per extra
// character.
Fit fitScale(const std::string& text, int limit, double shrink, double drop);

inline constexpr int kPurseLimit = 20;
inline constexpr double kPurseShrink = 0.024, kPurseDrop = 0.8;
inline constexpr int kPriceLimit = 13;
inline constexpr double kPriceShrink = 0.044, kPriceDrop = 0.5;

}  // namespace game
