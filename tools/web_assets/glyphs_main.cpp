// Prints every character the game's texts can draw, once each, in UTF-8. The web build
// cuts its fonts down to exactly these, so a text added to the tables brings its glyphs
// along.
#include <fstream>
#include <iostream>

#include "core/TextCharacters.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: crumbeak-glyphs OUTPUT\n";
    return 2;
  }
  const auto chars = game::textCharacters();
  std::ofstream out(argv[1], std::ios::binary);
  for (const auto& c : chars) out << c;
  out << "\n";
  if (!out.flush()) {
    std::cerr << "crumbeak-glyphs: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cerr << "crumbeak-glyphs: " << chars.size() << " characters\n";
  return 0;
}
