// The snapshot archive reads every value as outside input: right type, finite, whole where
// whole, within its type and its stated range; and refuses to write what it would not read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "runtime/Archive.h"

namespace {

using nlohmann::json;

// Reads `value` from {"price": value} into a fresh T through the archive; what it threw, if anything.
template <class T>
std::string readInto(const json& value, T start = {}, std::function<void(rt::Archive&, T&)> how = {}) {
  // The value sits under one key, so a refusal can be checked for the name "price". An empty how
  // means a plain field read. Only SnapshotError becomes a message; an exception of another type
  // escapes and fails the test.
  json doc = {{"price", value}};
  rt::Archive a(doc, rt::Archive::Mode::Read);
  try {
    if (how)
      how(a, start);
    else
      a.field("price", start);
  } catch (const rt::SnapshotError& e) {
    return e.what();
  }
  return "";
}

TEST(ArchiveTest, ReadsOnlyValuesOfTheRightTypeAndSize) {
  struct Case {
    const char* what;
    std::function<std::string()> read;
    bool accepted;
  };
  // Both sides of a rule are tried: 3.0 may fill an int since it is whole and 3.5 may not, and 1
  // passes as a flag held in a double but not as a real bool.
  const Case cases[] = {
      {"a whole number", [] { return readInto<int>(3); }, true},
      {"a whole number written as a real", [] { return readInto<int>(3.0); }, true},
      {"half a number into a whole one", [] { return readInto<int>(3.5); }, false},
      {"a real past any int", [] { return readInto<int>(1e30); }, false},
      {"an integer past any int", [] { return readInto<int>(std::int64_t{1} << 40); }, false},
      {"a negative into an unsigned id", [] { return readInto<std::uint64_t>(-1); }, false},
      {"true into a number", [] { return readInto<double>(true); }, false},
      {"null into a number", [] { return readInto<double>(nullptr); }, false},
      {"a number into a flag", [] { return readInto<bool>(1); }, false},
      {"a number into a text", [] { return readInto<std::string>(5); }, false},
      {"a list of the wrong length",
       [] {
         // Two entries for an array of three: the length must match, since a short list has
         // nothing to give the last entry.
         return readInto<std::array<int, 3>>(json::array({1, 2}));
       },
       false},
      {"a list with a bad entry",
       [] {
         // The length is right here and the first entry is good, so the refusal has to come from
         // checking the second.
         return readInto<std::array<int, 2>>(json::array({1, "x"}));
       },
       false},
      {"a long list", [] { return readInto<std::vector<std::string>>(json(std::vector<std::string>(65, "a"))); },
       false},
      {"inside its range",
       [] { return readInto<double>(5, 0, [](rt::Archive& a, double& v) { a.field("price", v, 1, 20); }); }, true},
      {"outside its range",
       [] { return readInto<double>(21, 0, [](rt::Archive& a, double& v) { a.field("price", v, 1, 20); }); }, false},
      {"a whole number in its range",
       [] { return readInto<double>(20, 0, [](rt::Archive& a, double& v) { a.wholeField("price", v, 1, 20); }); },
       true},
      {"half a number where a whole one belongs",
       [] { return readInto<double>(2.5, 0, [](rt::Archive& a, double& v) { a.wholeField("price", v, 1, 20); }); },
       false},
      {"a flag of 1", [] { return readInto<double>(1, 0, [](rt::Archive& a, double& v) { a.flag("price", v); }); },
       true},
      {"a flag of 0.5", [] { return readInto<double>(0.5, 0, [](rt::Archive& a, double& v) { a.flag("price", v); }); },
       false},
      {"a flag of 1.8e19",
       [] { return readInto<double>(1.8e19, 0, [](rt::Archive& a, double& v) { a.flag("price", v); }); }, false},
      {"a list entry outside its range",
       [] {
         // The range 0 to 255 holds for each entry of the array: 1 passes and 300 is refused.
         return readInto<std::array<int, 2>>(
             json::array({1, 300}), {}, [](rt::Archive& a, std::array<int, 2>& v) { a.field("price", v, 0, 255); });
       },
       false},
  };
  for (const Case& c : cases) {
    const std::string error = c.read();
    // An empty message means the read was accepted, so one comparison checks both outcomes; a
    // refusal must also name the field it was about.
    EXPECT_EQ(error.empty(), c.accepted) << c.what << ": " << error;
    if (!error.empty()) {
      EXPECT_NE(error.find("price"), std::string::npos) << c.what << " names the field: " << error;
    }
  }
}

TEST(ArchiveTest, AValueTheReaderWouldRefuseIsNeverWritten) {
  struct Case {
    const char* what;
    std::function<void(rt::Archive&)> write;
  };
  const Case cases[] = {
      {"not a number",
       [](rt::Archive& a) {
         // JSON has no way to write this value, and nlohmann::json would dump it as null, which
         // the reader refuses for a number.
         double v = std::nan("");
         a.field("v", v);
       }},
      {"infinite",
       [](rt::Archive& a) {
         double v = HUGE_VAL;
         a.field("v", v);
       }},
      {"outside its range",
       [](rt::Archive& a) {
         int v = 30;
         a.field("v", v, 1, 20);
       }},
      {"half a number where a whole one belongs",
       [](rt::Archive& a) {
         double v = 2.5;
         a.wholeField("v", v, 1, 20);
       }},
      {"a table entry that is not a number",
       [](rt::Archive& a) {
         // The bad entry sits in the middle of the 0 to 2 range, so looking at the ends of the
         // table is not enough.
         std::array<double, 3> t{1, std::nan(""), 3};
         a.table("v", t, 0, 2);
       }},
  };
  for (const Case& c : cases) {
    json doc;
    rt::Archive a(doc, rt::Archive::Mode::Write);
    EXPECT_THROW(c.write(a), rt::SnapshotError) << c.what;
  }
}

TEST(ArchiveTest, ATableReadsItsOwnEntriesAndKeepsTheRest) {
  std::array<double, 6> t{0, 10, 20, 30, 40, 50};
  json doc = {{"t", {{"1", 11}, {"2", 22}, {"9", 99}, {"-1", 7}, {"01", 5}}}};
  rt::Archive a(doc, rt::Archive::Mode::Read);
  // Entries 1 to 3 are asked for. Keys "1" and "2" give 11 and 22, entry 3 has no key and keeps
  // 30, and "9" and "-1" lie outside the range. "01" is not taken as another spelling of 1, or
  // entry 1 could end up as 5.
  a.table("t", t, 1, 3);
  EXPECT_EQ(t, (std::array<double, 6>{0, 11, 22, 30, 40, 50}));
}

}  // namespace
