/*
 * Counts and cuts UTF-8 text by code point: a byte of the form 10xxxxxx continues a character, so
 * only the other bytes are counted.
 */
#include "runtime/Canvas.h"

namespace rt {
namespace {
bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

std::string firstCharacters(std::string_view text, int n) {
  if (n < 0) return std::string(text);
  std::size_t i = 0;
  int seen = 0;
  while (i < text.size()) {
    if (!continuation(static_cast<unsigned char>(text[i]))) {
      // Stopping at the next lead byte, not the nth, keeps the nth character's continuation bytes.
      if (seen == n) break;
      ++seen;
    }
    ++i;
  }
  return std::string(text.substr(0, i));
}

int characterCount(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (!continuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

}  // namespace rt
