// The one reader of numbers and days that every program's options and the simulator's
// script lines go through.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/ReadNumber.h"

namespace {

// Tables of texts and bounds pin down what the number readers, the rule descriptions and the
// calendar check accept. The two number tables compare whole optionals, so a refusal must come
// back as nullopt, not as zero or a clamped value. The tests share no state and can run in any
// order.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReadNumberTest, ANumberIsTheWholeTextInDecimalWithinItsRule) {
  struct Case {
    const char* text;
    rt::NumberRule rule;
    std::optional<double> read;
  };
  // `whole` judges the value, not the spelling: "30.0" passes `frames` as 30, while "2.5" does
  // not. `aboveLo` shuts out the lower bound alone, so `rate` refuses 0 and still takes 30.
  const rt::NumberRule any{}, frames{.lo = 0, .hi = 100, .whole = true}, rate{.lo = 0, .hi = 30, .aboveLo = true};
  // With `anyValue`, "1e400" reads as infinity and "1e-400" as 0, but a stray character as in "5x"
  // is refused all the same.
  const Case cases[] = {
      {"5", any, 5},
      {"-2.5", any, -2.5},
      {"+7", any, 7},
      {".5", any, 0.5},
      {"1e3", any, 1000},
      {"1e3", frames, std::nullopt},  // above the rule's 100
      {"30.0", frames, 30},
      {"2.5", frames, std::nullopt},
      {"-1", frames, std::nullopt},
      {"0", rate, std::nullopt},
      {"30", rate, 30},
      {"30.001", rate, std::nullopt},
      {"", any, std::nullopt},
      {"abc", any, std::nullopt},
      {"5x", any, std::nullopt},
      {" 5", any, std::nullopt},
      {"5 ", any, std::nullopt},
      {"0x10", any, std::nullopt},
      {"1e", any, std::nullopt},
      {"+", any, std::nullopt},
      {"+-5", any, std::nullopt},
      {"--5", any, std::nullopt},
      {"nan", any, std::nullopt},
      {"inf", any, std::nullopt},
      {"-inf", any, std::nullopt},
      {"1e99", any, 1e99},
      {"1e400", any, std::nullopt},
      {"-1e400", any, std::nullopt},
      {"1e400", {.anyValue = true}, kInf},
      {"-1e400", {.anyValue = true}, -kInf},
      {"inf", {.anyValue = true}, kInf},
      {"1e-400", {.anyValue = true}, 0},
      {"5x", {.anyValue = true}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::readNumber(c.text, c.rule), c.read) << "\"" << c.text << "\"";
  // NaN is unequal even to itself, so a table row expecting it could not pass; it is read here and
  // tested with isnan.
  const auto nan = rt::readNumber("nan", {.anyValue = true});
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(ReadNumberTest, AWholeNumberIsDigitsAloneExactOverSixtyFourBits) {
  struct Case {
    const char* text;
    std::uint64_t lo, hi;
    std::optional<std::uint64_t> read;
  };
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // 18446744073709551616 is one past the largest value and must be refused, not wrapped to 0.
  // 9007199254740993 is 2^53 + 1, which a detour through double would turn into ...992.
  const Case cases[] = {
      {"0", 0, max, 0},
      {"18446744073709551615", 0, max, max},
      {"18446744073709551616", 0, max, std::nullopt},
      {"9007199254740993", 0, max, 9007199254740993ull},  // past what a double holds
      {"-1", 0, max, std::nullopt},
      {"+1", 0, max, std::nullopt},
      {"1e400", 0, max, std::nullopt},
      {"1e3", 0, max, std::nullopt},
      {"0x10", 0, max, std::nullopt},
      {"5.0", 0, max, std::nullopt},
      {"nan", 0, max, std::nullopt},
      {"", 0, max, std::nullopt},
      {"0", 1, max, std::nullopt},
      {"1025", 1, 1024, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::readWholeNumber(c.text, c.lo, c.hi), c.read) << "\"" << c.text << "\"";
}

TEST(ReadNumberTest, TheRuleIsSaidAsAMessageEndsIt) {
  // The wording follows the flags: `aboveLo` gives "above 0", `whole` gives "from 0 to", and a
  // default rule names no bounds.
  EXPECT_EQ(rt::describe({.lo = 0, .hi = 30, .aboveLo = true}), "a number above 0, at most 30");
  EXPECT_EQ(rt::describe({.lo = 0, .hi = 2147483647, .whole = true}), "a whole number from 0 to 2147483647");
  EXPECT_EQ(rt::describe({}), "a number");
  EXPECT_EQ(rt::describeWhole(1, 1024), "a whole number from 1 to 1024");
}

TEST(ReadNumberTest, ADayIsOneOfItsMonths) {
  struct Case {
    int year, month, day;
    bool real;
  };
  // 2028 is a leap year, 1900 is not because centuries must divide by 400, and 2000 does.
  const Case cases[] = {
      {2026, 1, 15, true}, {2026, 2, 28, true},  {2026, 2, 29, false}, {2028, 2, 29, true},  {1900, 2, 29, false},
      {2000, 2, 29, true}, {2026, 2, 30, false}, {2026, 4, 31, false}, {2026, 12, 31, true}, {2026, 13, 1, false},
      {2026, 0, 1, false}, {2026, 1, 0, false},  {0, 1, 1, false},     {10000, 1, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::isCalendarDay(c.year, c.month, c.day), c.real) << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
