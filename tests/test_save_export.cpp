// The portable text of a save (platform/SaveExport): what an export writes reads back byte
// for byte, a paste's harmless changes are forgiven, and a text cut off, damaged or from a
// newer format is refused with its reason, never half-read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/SaveExport.h"
#include "runtime/Archive.h"
#include "runtime/Services.h"

namespace {

using platform::ExportedSave;

// Writes the text export of a stored save, alters it line by line and checks what the reader makes
// of the result. One export of the shop fixture serves both the forgiven and the refused changes:
// it is split into lines, some are replaced, dropped or added, and the joined text goes back to
// platform::readExport. Forgiven changes must still give the same save; the others must throw
// rt::SnapshotError with the expected words in it. Kept exports, hostile files, the checksum and
// the time stamps are checked on their own at the end.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(CRUMBEAK_TEST_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const ExportedSave& shop() {
  static const ExportedSave e{fixture("save-2026-12-shop.json"), "2026-12-03T14:22:05Z", "desktop"};
  return e;
}

// Text after the last line end is dropped: "a\nb" gives just "a". The check of the end line in the
// first test therefore also needs writeExport to finish with a line end.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
    lines.push_back(text.substr(from, to - from));
  return lines;
}

// Undoes linesOf by ending every line, the last one too, so joined(linesOf(t)) is t when t ends in
// a line end.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST(SaveExportTest, AnExportIsItsLinesAndReadsBackByteForByte) {
  const std::string text = platform::writeExport(shop());
  const auto lines = linesOf(text);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Crumbeak save 1");
  EXPECT_EQ(lines[1], "saved: 2026-12-03T14:22:05Z");
  EXPECT_EQ(lines[2], "platform: desktop");
  EXPECT_EQ(lines[lines.size() - 3], "bytes: " + std::to_string(shop().save.size()));
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 7), "crc32: ");
  EXPECT_EQ(lines.back(), "end of Crumbeak save");
  // Skips the three head lines and stops before the three tail lines: with 10 lines, i runs from 3
  // to 6.
  for (std::size_t i = 3; i + 3 < lines.size(); ++i) EXPECT_LE(lines[i].size(), 76u) << "line " << i + 1;
  const auto back = platform::readExport(text);
  EXPECT_EQ(back.save, shop().save);
  EXPECT_EQ(back.saved, shop().saved);
  EXPECT_EQ(back.platform, shop().platform);
  // Every length of the last group of base64 (with two, one or no "=").
  for (const char* save : {"{", "{}", "{\"a\"", "\xff\x00\x80 bytes of any kind"}) {
    const ExportedSave e{save, "2026-01-15T12:00:00Z", "web"};
    EXPECT_EQ(platform::readExport(platform::writeExport(e)).save, e.save) << save;
  }
}

TEST(SaveExportTest, APastesHarmlessChangesAreForgiven) {
  const auto lines = linesOf(platform::writeExport(shop()));
  struct Case {
    const char* what;
    std::function<std::string()> text;
  };
  // Each text is made from lines when its case runs. The message case starts with "Crumbeak save
  // of my shop:" and ends with a line about format 2, and neither may be taken for the export's
  // first line.
  const Case cases[] = {
      {"Windows line ends",
       [&] {
         std::string t;
         for (const auto& l : lines) t += l + "\r\n";
         return t;
       }},
      {"a message around it",
       [&] { return "Crumbeak save of my shop:\n\n" + joined(lines) + "\nCrumbeak save 2 when it comes\n"; }},
      {"no line end after the end line",
       [&] {
         auto t = joined(lines);
         t.pop_back();
         return t;
       }},
      {"spaces before and after lines, blank lines between",
       [&] {
         std::string t;
         for (const auto& l : lines) t += "  " + l + " \t\n\n";
         return t;
       }},
      {"the save in lines of another width",
       [&] {
         // The save's lines are run together and cut again every 64 characters; the three head
         // lines and three tail lines stay as written.
         std::string body;
         for (std::size_t i = 3; i + 3 < lines.size(); ++i) body += lines[i];
         std::vector<std::string> other(lines.begin(), lines.begin() + 3);
         for (std::size_t i = 0; i < body.size(); i += 64) other.push_back(body.substr(i, 64));
         other.insert(other.end(), lines.end() - 3, lines.end());
         return joined(other);
       }},
      {"a field of a later version",
       [&] {
         auto other = lines;
         // Put between the platform and the save, so the reader has to pass over a field it does
         // not know and not take it for base64.
         other.insert(other.begin() + 3, "note: from my phone");
         return joined(other);
       }},
      {"a time with its milliseconds, as JavaScript writes it",
       [&] {
         auto other = lines;
         other[1] = "saved: 2026-12-03T14:22:05.123Z";
         return joined(other);
       }},
      {"the checksum in capitals",
       [&] {
         auto other = lines;
         auto& sum = other[other.size() - 2];
         // Starts at 7, the length of "crc32: ", so the field's name keeps its small letters;
         // toupper leaves digits as they are.
         for (std::size_t i = 7; i < sum.size(); ++i) sum[i] = static_cast<char>(std::toupper(sum[i]));
         return joined(other);
       }},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(platform::readExport(c.text()).save, shop().save) << c.what;
    } catch (const rt::SnapshotError& e) {
      ADD_FAILURE() << c.what << ": " << e.what();
    }
  }
}

TEST(SaveExportTest, ATextCutOffDamagedOrNewerIsRefusedWithItsReason) {
  const auto lines = linesOf(platform::writeExport(shop()));
  const std::size_t last = lines.size() - 1, bodyStart = 3, bytesLine = lines.size() - 3;
  auto with = [&](std::size_t line, const std::string& replacement) {
    auto other = lines;
    other[line] = replacement;
    return joined(other);
  };
  auto without = [&](std::size_t line) {
    auto other = lines;
    other.erase(other.begin() + static_cast<long>(line));
    return joined(other);
  };
  // Changing one base64 letter to another keeps the text decodable and its byte count right, so
  // the checksum alone can catch it. The choice between A and B makes sure that the character does
  // change.
  std::string flipped = lines[bodyStart + 10];
  flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Where a text breaks two rules, the reason fixes which check speaks first: a lost line upsets
  // both size and checksum, and the size is to be named. "AA==" replaces four characters, so the
  // length stays right and just the padding's place is wrong. Dropping one character of the save's
  // last line leaves a length that is no multiple of four.
  const Case cases[] = {
      {"empty", "", "no Crumbeak save in the text"},
      {"a save file, not an export", shop().save, "no Crumbeak save in the text"},
      {"cut before its end line", without(last), "cut off"},
      {"cut in the middle of the save", joined({lines.begin(), lines.begin() + 20}), "cut off"},
      {"a newer format", with(0, "Crumbeak save 2"), "newer version of the game (format 2"},
      {"no format", with(0, "Crumbeak save"), "no Crumbeak save in the text"},
      {"format zero", with(0, "Crumbeak save 0"), "format 0 is no format"},
      {"a character of the save changed", with(bodyStart + 10, flipped), "checksum does not match"},
      {"a line of the save lost", without(bodyStart + 10), "bytes where the export says"},
      {"another size", with(bytesLine, "bytes: 12"), "bytes where the export says 12"},
      {"a size past any save", with(bytesLine, "bytes: 99999999"), "not a save's size"},
      {"the checksum changed", with(last - 1, "crc32: 00000000"), "checksum does not match"},
      {"a checksum that is not one", with(last - 1, "crc32: 0x123456"), "eight hexadecimal digits"},
      {"no time", without(1), "not when it was saved"},
      {"no platform", without(2), "not where it was saved"},
      {"a day not in the calendar", with(1, "saved: 2026-02-30T12:00:00Z"), "not a time"},
      {"a time without its zone", with(1, "saved: 2026-01-15T12:00:00"), "not a time"},
      {"a platform that is no name", with(2, "platform: My Phone"), "not a platform's name"},
      {"two times", with(2, "saved: 2026-01-15T12:00:00Z"), "a second \"saved\""},
      {"a stray line in the save", with(bodyStart + 5, "this is not base64!"), "neither a field nor a line"},
      {"the save's size before the save", with(bodyStart, "bytes: 3"), "the save itself is missing"},
      {"the end line before the checksum", with(last - 1, "end of Crumbeak save"), "before the save's size"},
      {"base64 cut inside a group", with(bytesLine - 1, lines[bytesLine - 1].substr(1)), "not whole base64"},
      {"padding in the middle", with(bodyStart, "AA==" + lines[bodyStart].substr(4)), "not whole base64"},
      {"larger than any export", std::string(platform::kMaxExportBytes + 1, 'A'), "more than any export"},
  };
  for (const Case& c : cases) {
    try {
      platform::readExport(c.text);
      ADD_FAILURE() << c.what << " was read";
    } catch (const rt::SnapshotError& e) {
      // Looks for part of the message, so the rest of its wording can change, while a refusal for
      // another reason still fails.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(SaveExportTest, EveryExportKeptReadsAndEveryFuzzFindingIsReadOrRefused) {
  const std::filesystem::path fixtures = CRUMBEAK_TEST_FIXTURES;
  for (const auto& f : std::filesystem::directory_iterator(fixtures / "exports")) {
    const auto e = platform::readExport(fixture("exports/" + f.path().filename().string()));
    // With exceptions off, bad JSON parses to a discarded value, which is no object, so the
    // failure names the file.
    EXPECT_TRUE(nlohmann::json::parse(e.save, nullptr, false).is_object()) << f.path();
  }
  for (const auto& f : std::filesystem::directory_iterator(fixtures / "hostile")) {
    try {
      // Reading and refusing both pass; an exception of another type, or a crash, fails the test.
      platform::readExport(fixture("hostile/" + f.path().filename().string()));
    } catch (const rt::SnapshotError&) {
    }
  }
}

TEST(SaveExportTest, TheChecksumAndTheTimesAreTheStandardOnes) {
  EXPECT_EQ(platform::crc32("123456789"), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(platform::crc32(""), 0u);
  EXPECT_EQ(platform::utcStamp(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(platform::utcStamp(1768478400), "2026-01-15T12:00:00Z");
  EXPECT_EQ(platform::readUtcStamp("2026-01-15T12:00:00Z"), 1768478400);
  // A leap day, and a fraction that is cut, not rounded: rounding .999 up would give 1835481600.
  EXPECT_EQ(platform::readUtcStamp("2028-02-29T23:59:59.999Z"), 1835481599);
  for (const char* bad : {"2026-01-15 12:00:00Z", "2026-01-15T24:00:00Z", "2026-13-01T00:00:00Z", "2026-1-15T12:00:00Z",
                          "2026-01-15T12:00:00.Z", "2026-01-15T12:00:00+01:00", "", "2026-01-15T12:00:0xZ"})
    EXPECT_FALSE(platform::readUtcStamp(bad)) << bad;
}

}  // namespace
