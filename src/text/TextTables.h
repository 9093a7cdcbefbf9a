#pragma once
// The game's words. Every screen reads them from these tables when it draws, so
// rebuilding the tables is all a language switch needs.
#include <array>
#include <string>

#include "text/UiText.h"

namespace game {

struct TextTables {
  std::array<std::string, kUiTexts> systemuiname{};  // interface labels and the ending's story
  std::array<std::string, 321> chickenmenu{};        // item names, by item: 1-32, 101-120, 201-220, 301-320
  // 1..20, one per member of staff: the three lines of each resume.
  std::array<std::string, 21> motive{}, specialty{}, reason{};
  std::array<std::string, 33> flavordes{};                      // 1..32: each menu's flavour line
  std::array<std::string, 4> txtloading{"", ".", "..", "..."};  // the growing dots of a loading label
  std::string savefailed;                                       // the notice of a save that failed

  const std::string& ui(UiText id) const { return systemuiname[static_cast<std::size_t>(id)]; }
};

// Fills every table in the language languagepick names: 0 Korean, 1 English.
// Any other value leaves the tables as they are.
void buildTextTables(TextTables& t, double languagepick);

}  // namespace game
