#include "runtime/ReadNumber.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

std::string figure(double v) {
  char buf[40];
  if (v == std::floor(v) && std::fabs(v) < 1e16)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Decimal as a person writes it: a sign, digits with a point, an exponent. Checked here, since
// strtod also takes hexadecimal, spaces and words (and not every library has from_chars for
// doubles).
bool isDecimal(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

// The words strtod reads as infinities and not-a-number, with a sign.
bool isNonFinite(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return s == "nan" || s == "inf" || s == "infinity";
}

}  // namespace

std::optional<double> readNumber(std::string_view text, const NumberRule& rule) {
  const bool decimal = isDecimal(text);
  if (!decimal && !(rule.anyValue && isNonFinite(text))) return std::nullopt;
  const std::string copy(text);
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  // Past a double's range: refused, or its infinity (or zero) where any value goes.
  if (errno == ERANGE && decimal && !rule.anyValue) return std::nullopt;
  if (!std::isfinite(v)) return rule.anyValue ? std::optional(v) : std::nullopt;
  if (rule.whole && v != std::floor(v)) return std::nullopt;
  if (v < rule.lo || v > rule.hi || (rule.aboveLo && v <= rule.lo)) return std::nullopt;
  return v;
}

std::string describe(const NumberRule& rule) {
  std::string what = rule.whole ? "a whole number" : "a number";
  const bool lo = std::isfinite(rule.lo), hi = std::isfinite(rule.hi);
  if (lo && hi)
    what += (rule.aboveLo ? " above " + figure(rule.lo) + ", at most " : " from " + figure(rule.lo) + " to ") +
            figure(rule.hi);
  else if (lo)
    what += (rule.aboveLo ? " above " : " of at least ") + figure(rule.lo);
  else if (hi)
    what += " of at most " + figure(rule.hi);
  return what;
}

std::optional<std::uint64_t> readWholeNumber(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
  std::uint64_t v = 0;
  // Digits alone: from_chars takes a "-" for unsigned numbers as a refusal, and no "+".
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::string describeWhole(std::uint64_t lo, std::uint64_t hi) {
  return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

bool isCalendarDay(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace rt
