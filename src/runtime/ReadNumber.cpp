#include "runtime/ReadNumber.h"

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

}  // namespace

std::optional<double> readNumber(std::string_view text, const NumberRule& rule) {
  // from_chars takes no "+"; a person may write one.
  std::string_view digits = text;
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  double v = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (digits.empty() || end != digits.data() + digits.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    if (!rule.anyValue) return std::nullopt;
    v = std::strtod(std::string(digits).c_str(), nullptr);  // the infinity or the zero it is nearest
  } else if (error != std::errc()) {
    return std::nullopt;
  }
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
