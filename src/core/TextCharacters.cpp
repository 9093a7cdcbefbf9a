/*
 * Gathers every code point into one ordered set and writes each back out as UTF-8. A scratch
 * GameState receives the catalogue once and then the text tables of each language in turn. The
 * collect overloads decode its strings into the set, which drops repeats and sorts by code point.
 */
#include "core/TextCharacters.h"

#include <set>

#include "core/Catalogue.h"
#include "core/GameState.h"

namespace game {

namespace {

// Adds the code points of a UTF-8 text; malformed bytes are skipped.
void collect(const std::string& text, std::set<char32_t>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte gives 0 and is skipped alone.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + std::size_t(len) > text.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead's payload: for 0xC3 0xA9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives
    // 0xE9.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
    out.insert(c);
    i += std::size_t(len);
  }
}

void collect(const TextTables& t, std::set<char32_t>& out) {
  for (const auto& s : t.systemuiname) collect(s, out);
  for (const auto& s : t.chickenmenu) collect(s, out);
  for (const auto& s : t.motive) collect(s, out);
  for (const auto& s : t.specialty) collect(s, out);
  for (const auto& s : t.reason) collect(s, out);
  for (const auto& s : t.flavordes) collect(s, out);
  for (const auto& s : t.txtloading) collect(s, out);
  collect(t.savefailed, out);
}

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | c >> 6);
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | c >> 12);
    s += char(0x80 | (c >> 6 & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | c >> 18);
    s += char(0x80 | (c >> 12 & 0x3F));
    s += char(0x80 | (c >> 6 & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

std::vector<std::string> textCharacters() {
  std::set<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  GameState s;
  setUpCatalogue(s);
  for (const auto& f : s.flavor) collect(f, chars);
  for (double language : {0.0, 1.0}) {
    buildTextTables(s, language);
    // Collected inside the loop because both languages are built into the same state.
    collect(s, chars);
  }
  std::vector<std::string> out;
  out.reserve(chars.size());
  for (char32_t c : chars) out.push_back(utf8(c));
  return out;
}

}  // namespace game
