// Every character the game's texts can draw, in every game font, drawn through the window's
// canvas: each must come out as its glyph (from the face or its fallback), never as the
// face's missing glyph (a box, or a blank in some faces).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TextCharacters.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "runtime/Assets.h"

namespace {

constexpr int kCell = 64, kColumns = 8, kRows = 15;  // a cell holds the largest font's glyph
constexpr std::size_t kCells = kColumns * kRows;

// The pixels of one cell, as drawn.
std::vector<std::uint32_t> cellPixels(const SDL_Surface* s, int cell) {
  const int left = cell % kColumns * kCell, top = cell / kColumns * kCell;
  std::vector<std::uint32_t> out;
  out.reserve(kCell * kCell);
  for (int y = top; y < top + kCell; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row + left, row + left + kCell);
  }
  return out;
}

TEST(TextGlyphs, EveryCharacterOfBothLanguagesIsDrawnInEveryFontNotAsABox) {
  const auto assets = rt::AssetCatalog::load(CRUMBEAK_TEST_ASSETS);
  platform::OffscreenCanvas canvas(assets);
  const auto chars = game::textCharacters();
  ASSERT_GT(chars.size(), 100u);
  const std::string none = "\U0010FFFF";  // a noncharacter: no face has it

  for (const auto& [name, info] : assets.fonts()) {
    // Cell 0 holds the missing glyph; the others the characters, a page of cells a frame.
    for (std::size_t first = 0; first < chars.size(); first += kCells - 1) {
      canvas.invalidate();
      canvas.beginFrame(0, 0);
      std::vector<std::string> drawn{none};
      for (std::size_t i = first; i < chars.size() && drawn.size() < kCells; ++i) drawn.push_back(chars[i]);
      for (std::size_t k = 0; k < drawn.size(); ++k) {
        const int cell = int(k), left = cell % kColumns * kCell, top = cell / kColumns * kCell;
        canvas.text(rt::TextDraw{drawn[k], name, double(left), double(top)});
      }
      canvas.endFrame();

      const auto box = cellPixels(canvas.surface(), 0);
      for (std::size_t k = 1; k < drawn.size(); ++k) {
        if (drawn[k] == " " || drawn[k] == "#") continue;  // "#" breaks the line
        const auto cell = cellPixels(canvas.surface(), int(k));
        EXPECT_NE(cell, box) << name << " draws '" << drawn[k] << "' as the missing glyph";
        EXPECT_NE(std::adjacent_find(cell.begin(), cell.end(), std::not_equal_to<>()), cell.end())
            << name << " draws nothing for '" << drawn[k] << "'";
      }
    }
  }
}

}  // namespace
