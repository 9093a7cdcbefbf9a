// Texts typed out a character at a time count characters, not bytes.
#include <gtest/gtest.h>

#include "runtime/Canvas.h"

namespace {

TEST(CanvasText, FirstCharactersCountsCodePoints) {
  struct Case {
    const char* text;
    int n;
    const char* first;
  };
  for (const Case c : {Case{"치킨#맛집", 3, "치킨#"}, Case{"abc", 0, ""}, Case{"abc", 5, "abc"}, Case{"★☆x", 2, "★☆"},
                       Case{"all", -1, "all"}}) {
    EXPECT_EQ(rt::firstCharacters(c.text, c.n), c.first) << c.text << " " << c.n;
  }
  EXPECT_EQ(rt::characterCount("크럼빅 Crumbeak#"), 13);
}

}  // namespace
