#pragma once
// Every character the game's texts can draw: the words of both languages, the catalogue's
// star strings and printable ASCII (numbers, prices, the stand-in advertisements). The web
// build cuts its fonts down to these, and the fonts are checked against them.
#include <string>
#include <vector>

namespace game {

// One character per entry, in UTF-8, once each, in code point order.
std::vector<std::string> textCharacters();

}  // namespace game
