// The text tables: exact interface labels, the line-break forms the screens are laid
// out for, and language switching.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/GameState.h"
#include "text/TextTables.h"

namespace game {
namespace {

// Builds the text tables for a language into a GameState and checks them against fixed labels,
// counts and shapes. The helpers measure a text in characters, line breaks and row width, with '#'
// standing for a break. What differs between Korean and English sits in kForms, so the shape tests
// run the same loop over both. The last two tests rebuild a state that is already filled, because
// buildTextTables writes into the state it is given and does so only for a pick close to 0 or 1.
GameState built(double languagepick) {
  GameState s;
  s.languagepick = languagepick;
  buildTextTables(s, s.languagepick);
  return s;
}

// The tuple holds references, so comparing two of them compares all six tables entry by entry
// without a copy. The state must outlive the comparison; a temporary such as built(1) does when
// used inside one expression.
auto tables(const GameState& s) {
  return std::tie(s.systemuiname, s.chickenmenu, s.motive, s.specialty, s.reason, s.flavordes);
}

// Decodes UTF-8, which it expects to be valid. The lead byte gives the number of following bytes
// and keeps its low bits, then each following byte adds six. For 한, bytes ED 95 9C: 0xD, then
// 0x355, then 0xD55C.
std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    // The bound on i + k keeps a sequence cut off at the end from reading past the text.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out += cp;
    i += extra + 1;
  }
  return out;
}

// Counts characters, not bytes: 치킨 is 2 here but 6 bytes long. A '#' counts as one too.
int length(std::string_view text) {
  return static_cast<int>(codePoints(text).size());
}
// Counting bytes is enough, since '#' is ASCII and cannot occur inside a longer UTF-8 sequence.
int breaks(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '#'));
}
bool hasHangul(std::string_view text) {
  // The range is that of the whole Hangul syllables; single jamo letters lie outside it.
  for (char32_t c : codePoints(text))
    if (c >= 0xAC00 && c <= 0xD7A3) return true;
  return false;
}

// Empty parts are kept, so "a##b" split at "#" gives "a", "" and "b", and an empty text gives one
// empty part. The tests rely on this to find leading, trailing or doubled breaks.
std::vector<std::string> split(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// A purchase row holds about 22 Latin letters or 12 Hangul syllables at its font size.
double rowWidth(std::string_view line) {
  // A syllable weighs 22/12, about 1.83 letters, so one limit of 22 serves both scripts: 치킨 메뉴
  // comes to four syllables and a space, about 8.3.
  double w = 0;
  for (char32_t c : codePoints(line)) w += (c >= 0xAC00 && c <= 0xD7A3) ? 22.0 / 12 : 1;
  return w;
}

// An English resume continuation: one break, then three spaces and the rest of the phrase.
bool continuesIndented(const std::string& entry) {
  std::size_t at = entry.find('#');
  // The count of breaks is tested first, so the position is valid when the rest is read. In "ab#
  // cd" the break is at 2, the spaces at 3 to 5, and a fourth space at 6 would fail.
  return breaks(entry) == 1 && entry.compare(at + 1, 3, "   ") == 0 && entry.size() > at + 4 && entry[at + 4] != ' ';
}

// Both ends of each block are included, which makes 32 + 3 * 20 = 92 items. The ids between the
// blocks must have no name.
constexpr ItemId kItemBlocks[][2] = {{1, 32}, {101, 120}, {201, 220}, {301, 320}};
bool isItem(ItemId id) {
  for (auto& block : kItemBlocks)
    if (id >= block[0] && id <= block[1]) return true;
  return false;
}

// The counts are exact, so a text edit that adds or removes a break must change them here as well.
// congratulationLines counts lines, one more than the breaks, and resumesContinue also serves as
// the mark of English.
struct LanguageForm {
  const char* language;
  double pick;
  int namesWithBreak;
  int flavoursWithBreak;
  int congratulationLines;
  int monologueLength;
  const char* shopName;
  bool resumesContinue;
};

const LanguageForm kForms[] = {
    {"Korean", 0, 9, 0, 3, 132, "크럼빅", false},
    {"English", 1, 41, 10, 4, 260, "Crumbeak", true},
};

TEST(TextTables, InterfaceTextsAreExact) {
  struct Row {
    int index;
    const char* ko;
    const char* en;
  };
  // The strings must match to the character, trailing spaces included. Entries 37 to 39 are left
  // out because StoryEntriesHaveTheirShape checks them by form. Entries 10 to 13 are not literal
  // translations: 끄기, "turn off", stands beside ON.
  const Row rows[] = {
      {0, "신메뉴 개발", "Develop Menu "},
      {1, "프로모션", "Promotion"},
      {2, "정직원 채용", "Recruit"},
      {3, "체인점 오픈", "Open franchise "},
      {4, "치킨 메뉴", "Menu"},
      {5, "체인점 보기", "Franchise"},
      {6, "이력서", "Resume"},
      {7, "설정", "Setting"},
      {8, "순위", "Ranking"},
      {9, "통계", "Stats"},
      {10, "배경음악: 끄기", "BGM : ON"},
      {11, "배경음악: 켜기", "BGM : OFF"},
      {12, "효과음: 끄기", "Sound effects : ON"},
      {13, "효과음: 켜기", "Sound effects : OFF"},
      {14, "한국어", "한국어"},
      {15, "English", "English"},
      {16, "인트로 보기", "Play intro"},
      {17, "엔딩 보기", "Play ending"},
      {18, "#Lv.", "#Lv."},
      {19, "지원동기", "Reason for apply"},
      {20, "특기", "Specialty"},
      {21, "퇴사이유", "Reason for resign"},
      {22, "맛슐렝 평점:", "Michelin's grade"},
      {23, "현재지점", "Current"},
      {24, "선택하기", "Select"},
      {25, "좋아요", "Good"},
      {26, "라디오 켜기!", "Turn on a radio!"},
      {27, "에너지 음료 마시기!", "Drink energy drink!"},
      {28, "초", "s"},
      {29, "분", "m"},
      {30, "라디오를 들으며 치킨을 튀겨보세요.#빠르게 클릭할 수록 수익이 쑥쑥!",
       "Fry chicken with listening a radio.#Tap faster. You'll get more profits!"},
      {31, "치킨 튀기느라 힘드시죠?#에너지 음료 마시고 기운내세요!", "Tired at work?#Cheer up with an energy drink!"},
      {32, "짧은 광고를 보고 2배의 수익을 얻으시겠습니까?", "Click a short advertisement for double profits."},
      {33, "게임을 종료하시겠습니까?", "Quit the game?"},
      {34, "아니요", "No"},
      {35, "예", "Yes"},
      {36, "확인", "OK"},
      {40, "The End", "The End"},
      {41, "남은 시간", "Remaining"},
      {42, "로딩 중", "Loading"},
      {43, "에너지 음료와 함께 쓰면 수익 4배", "Revenues write with energy drinks#quadruple profits."},
      {44, "남은 횟수", "Remaining"},
      {45, "내일 만나요", "See you#tomorrow"},
  };
  const GameState ko = built(0), en = built(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(ko.systemuiname[row.index], row.ko);
    EXPECT_EQ(en.systemuiname[row.index], row.en);
  }
}

TEST(TextTables, ItemNamesBreakWhereTheirRowsNeedIt) {
  for (const LanguageForm& form : kForms) {
    SCOPED_TRACE(form.language);
    const GameState s = built(form.pick);
    int withBreak = 0;
    for (ItemId id = 0; id < kItemSlots; ++id) {
      if (!isItem(id)) continue;
      SCOPED_TRACE(s.chickenmenu[id]);
      const std::string& name = s.chickenmenu[id];
      withBreak += breaks(name) > 0;
      EXPECT_LE(breaks(name), 1);
      for (const std::string& line : split(name, "#")) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(rowWidth(line), 22.0);
      }
      // A menu name over 12 characters is drawn higher, which only a two-line name needs.
      if (id <= 32) {
        // The length includes the '#', so a two-line menu name needs at least 12 other characters:
        // 11 and the break make 12, which is not over the limit.
        EXPECT_EQ(breaks(name) == 1, length(name) > 12);
      }
    }
    EXPECT_EQ(withBreak, form.namesWithBreak);
  }
}

TEST(TextTables, ResumeAndFlavourLinesBreakAsDrawn) {
  for (const LanguageForm& form : kForms) {
    SCOPED_TRACE(form.language);
    const GameState s = built(form.pick);
    int motivesContinued = 0;
    for (int k = 1; k <= 20; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(breaks(s.specialty[k]), 0);
      // Korean resumes must have no breaks at all; the indent checks that follow are for English
      // alone.
      if (!form.resumesContinue) {
        EXPECT_EQ(breaks(s.motive[k]) + breaks(s.reason[k]), 0);
        continue;
      }
      EXPECT_TRUE(continuesIndented(s.reason[k])) << s.reason[k];
      if (breaks(s.motive[k]) > 0) {
        EXPECT_TRUE(continuesIndented(s.motive[k])) << s.motive[k];
        ++motivesContinued;
      }
    }
    if (form.resumesContinue) {
      // Some motives fit on one line and others do not, so both forms have to occur among the 20.
      EXPECT_GE(motivesContinued, 2);
      EXPECT_LT(motivesContinued, 20);
    }

    int flavoursWithBreak = 0;
    for (int m = 1; m <= 32; ++m) {
      EXPECT_LE(breaks(s.flavordes[m]), 1) << s.flavordes[m];
      // With at most one break in each text, the sum of breaks is also the number of texts that
      // have one.
      flavoursWithBreak += breaks(s.flavordes[m]);
    }
    EXPECT_EQ(flavoursWithBreak, form.flavoursWithBreak);
  }
}

TEST(TextTables, StoryEntriesHaveTheirShape) {
  for (const LanguageForm& form : kForms) {
    SCOPED_TRACE(form.language);
    const GameState s = built(form.pick);

    const std::string& congratulation = s.systemuiname[37];
    EXPECT_EQ(static_cast<int>(split(congratulation, "#").size()), form.congratulationLines);
    EXPECT_NE(congratulation.find(form.shopName), std::string::npos) << congratulation;

    // Typed out one character per frame: its length is the typing time.
    const std::string& monologue = s.systemuiname[38];
    EXPECT_EQ(length(monologue), form.monologueLength);
    // Two stanza gaps of three breaks, plus 2 + 3 + 2 breaks inside stanzas of 3, 4 and 3 lines,
    // make 13.
    EXPECT_EQ(breaks(monologue), 13);
    std::vector<int> stanzaLines;
    for (const std::string& stanza : split(monologue, "###")) {
      auto lines = split(stanza, "#");
      for (const std::string& line : lines) EXPECT_FALSE(line.empty()) << stanza;
      stanzaLines.push_back(static_cast<int>(lines.size()));
    }
    EXPECT_EQ(stanzaLines, (std::vector<int>{3, 4, 3}));

    auto closing = split(s.systemuiname[39], "#");
    // Stops the test here if the count is wrong, because both parts are read by index next.
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_FALSE(closing[0].empty() || closing[1].empty());

    for (const std::string* line : {&congratulation, &monologue, &s.systemuiname[39]})
      for (const std::string& piece : split(*line, "#")) EXPECT_LE(length(piece), 40) << piece;
  }
}

TEST(TextTables, EveryItemAndContentEntryIsWrittenInItsLanguage) {
  for (const LanguageForm& form : kForms) {
    SCOPED_TRACE(form.language);
    const GameState s = built(form.pick);
    const bool english = form.resumesContinue;
    // English only has to be free of Hangul, while a Korean text needs at least one syllable and
    // may mix in other characters.
    auto inLanguage = [&](const std::string& text) {
      SCOPED_TRACE(text);
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(hasHangul(text), !english);
    };

    // The labels are checked only for being filled: some read the same in both tables, such as 한국어
    // at 14 and The End at 40.
    for (const std::string& label : s.systemuiname) EXPECT_FALSE(label.empty());
    for (int i : {37, 38, 39}) inLanguage(s.systemuiname[i]);

    std::set<std::string> names;
    for (ItemId id = 0; id < kItemSlots; ++id) {
      SCOPED_TRACE(id);
      if (!isItem(id)) {
        EXPECT_TRUE(s.chickenmenu[id].empty());
        continue;
      }
      inLanguage(s.chickenmenu[id]);
      // insert reports false for a name already in the set, so two items cannot share a name
      // within one language.
      EXPECT_TRUE(names.insert(s.chickenmenu[id]).second) << "repeated: " << s.chickenmenu[id];
    }
    for (auto* table : {&s.motive, &s.specialty, &s.reason}) {
      EXPECT_TRUE((*table)[0].empty());
      for (int k = 1; k <= 20; ++k) inLanguage((*table)[k]);
    }
    EXPECT_TRUE(s.flavordes[0].empty());
    for (int m = 1; m <= 32; ++m) inLanguage(s.flavordes[m]);
  }
}

TEST(TextTables, SwitchingToEnglishAndBackLeavesNoEnglishBehind) {
  GameState s = built(0);
  s.languagepick = 1;
  buildTextTables(s, s.languagepick);
  // If the English build had not taken effect, switching back would prove nothing, so the test
  // stops here.
  ASSERT_TRUE(tables(s) == tables(built(1)));
  s.languagepick = 0;
  buildTextTables(s, s.languagepick);
  const GameState fresh = built(0);
  EXPECT_TRUE(tables(s) == tables(fresh));
  // Guards the comparison itself: if both languages gave equal tables, the check above would pass
  // without a switch.
  EXPECT_FALSE(tables(s) == tables(built(1)));
}

TEST(TextTables, LanguagePickSelectsWithinTolerance) {
  enum class Writes { Korean, English, Nothing };
  const struct {
    double pick;
    Writes writes;
  } cases[] = {
      {0, Writes::Korean},         {0.000004, Writes::Korean},  {-0.000004, Writes::Korean}, {1, Writes::English},
      {0.999996, Writes::English}, {1.000004, Writes::English}, {0.0001, Writes::Nothing},   {0.5, Writes::Nothing},
      {2, Writes::Nothing},        {-1, Writes::Nothing},
  };
  const GameState korean = built(0), english = built(1), empty;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    // Start from the other language, so a build that writes nothing shows as such.
    GameState s = c.writes == Writes::Korean ? english : korean;
    s.languagepick = c.pick;
    buildTextTables(s, s.languagepick);
    // A pick that writes nothing, such as 0.5, expects Korean because s started as a copy of
    // korean.
    const GameState& expected = c.writes == Writes::English ? english : korean;
    EXPECT_TRUE(tables(s) == tables(expected));
    // A state already in Korean cannot show whether Korean was written over it again, so the same
    // pick is also tried on a blank state, which must stay blank.
    if (c.writes == Writes::Nothing) {
      GameState untouched;
      untouched.languagepick = c.pick;
      buildTextTables(untouched, untouched.languagepick);
      EXPECT_TRUE(tables(untouched) == tables(empty));
    }
  }
}

}  // namespace
}  // namespace game
