#pragma once
// Numbers and dates written by a person: the programs' options and the simulator's script
// lines. Every program reads them here, so each refuses the same texts in the same words:
// the whole text is the number, in decimal (no hexadecimal, no spaces, nothing after it),
// within its range.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct NumberRule {
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  bool aboveLo = false;  // lo itself is refused
  bool whole = false;    // no fraction
  // Not a number, the infinities and figures past a double's range (read as infinite) are
  // taken too: the simulator's pointer points, which the game must survive.
  bool anyValue = false;
};

// The number the text writes, when it keeps the rule: an optional sign, digits, a point and
// an exponent as in "5", "-2.5", ".5", "1e3".
std::optional<double> readNumber(std::string_view text, const NumberRule& rule = {});
// What the rule asks for, to follow a refused text in a message: "a whole number from 0 to 30".
std::string describe(const NumberRule& rule);

// A whole number from lo to hi in decimal digits alone, exact over the whole range of
// 64 bits (a double is not past 2^53): the random seeds, counts of frames.
std::optional<std::uint64_t> readWholeNumber(std::string_view text, std::uint64_t lo,
                                             std::uint64_t hi = std::numeric_limits<std::uint64_t>::max());
std::string describeWhole(std::uint64_t lo, std::uint64_t hi = std::numeric_limits<std::uint64_t>::max());

// Whether the year (1 to 9999), month and day name a day of the calendar: 2026-02-30 does
// not, 2028-02-29 does.
bool isCalendarDay(int year, int month, int day);

}  // namespace rt
