#pragma once
// The game's words. Every screen reads them from these tables when it draws, so
// rebuilding the tables is all a language switch needs.
#include <array>
#include <string>

namespace game {

struct TextTables {
  std::array<std::string, 46> systemuiname{};
  std::array<std::string, 321> chickenmenu{};                   // by item: 1-32, 101-120, 201-220, 301-320
  std::array<std::string, 21> motive{}, specialty{}, reason{};  // 1..20
  std::array<std::string, 33> flavordes{};                      // 1..32
  std::array<std::string, 4> txtloading{"", ".", "..", "..."};
  std::string savefailed;  // the notice of a save that failed
};

// Fills every table in the language languagepick names: 0 Korean, 1 English.
// Any other value leaves the tables as they are.
void buildTextTables(TextTables& t, double languagepick);

}  // namespace game
