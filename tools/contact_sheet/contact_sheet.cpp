/*
 * Draws the frames of the matching sprites onto one PNG sheet, each sprite under a label and each
 * frame on a checkerboard. render reads the manifest into Sprite records, lets layout give them
 * cell sizes and positions, and then draws from those records. layout has to run before the sheet
 * is created, because it returns the sheet's height. Errors travel as strings, and an empty one
 * means success.
 */
#include "contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace contact_sheet {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf";
constexpr int kPad = 10;
constexpr int kLabelH = 26;
constexpr int kIndexH = 16;
constexpr int kChecker = 8;

struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

struct Sprite {
  std::string name;
  int frames = 1, width = 1, height = 1;
  double originX = 0, originY = 0;
  int cellW = 1, cellH = 1;  // drawn size of one frame
  int x = 0, y = 0;          // top-left of the block on the sheet
  int blockW = 0, blockH = 0;
  int perRow = 1;
};

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

// Squares at the right and bottom edges are cut to what is left, so the pattern stays inside the
// cell: a width of 20 gives columns of 8, 8 and 4.
void checker(SDL_Surface* s, int x, int y, int w, int h) {
  for (int cy = 0; cy < h; cy += kChecker)
    for (int cx = 0; cx < w; cx += kChecker) {
      const bool dark = ((cx / kChecker) + (cy / kChecker)) % 2 != 0;
      const Uint8 v = dark ? 196 : 228;
      fill(s, x + cx, y + cy, std::min(kChecker, w - cx), std::min(kChecker, h - cy), v, v, v);
    }
}

void text(SDL_Surface* sheet, TTF_Font* font, const std::string& str, int x, int y, SDL_Color colour) {
  Surface t(TTF_RenderUTF8_Blended(font, str.c_str(), colour));
  if (!t) return;
  SDL_Rect dst{x, y, t->w, t->h};
  SDL_BlitSurface(t.get(), nullptr, sheet, &dst);
}

// A cross 9 pixels wide and high, reaching 4 pixels to each side of the point.
void originMark(SDL_Surface* s, int x, int y) {
  fill(s, x - 4, y, 9, 1, 230, 0, 160);
  fill(s, x, y - 4, 1, 9, 230, 0, 160);
}

// The filter is a case-sensitive substring match. A missing key or an origin with fewer than two
// values throws and comes back as an error naming the manifest; sprites read before that stay in
// `out`.
std::string loadSprites(const Options& o, std::vector<Sprite>& out) {
  const auto manifestPath = o.assetRoot / "sprites" / "manifest.json";
  const std::string data = readFile(manifestPath);
  // readFile returns an empty string for a file it cannot open, so a missing manifest and an empty
  // one are reported alike.
  if (data.empty()) return "cannot read " + manifestPath.string();
  nlohmann::json manifest;
  try {
    manifest = nlohmann::json::parse(data);
    for (const auto& [name, e] : manifest.items()) {
      if (!o.filter.empty() && name.find(o.filter) == std::string::npos) continue;
      Sprite s;
      s.name = name;
      s.frames = e.at("frames").get<int>();
      s.width = e.at("width").get<int>();
      s.height = e.at("height").get<int>();
      // Without an origin the picture's centre is used: 64x48 gives 32, 24.
      const auto origin = e.value("origin", std::vector<double>{s.width / 2.0, s.height / 2.0});
      s.originX = origin.at(0);
      s.originY = origin.at(1);
      out.push_back(s);
    }
  } catch (const std::exception& err) {
    return manifestPath.string() + ": " + err.what();
  }
  return {};
}

// Places every sprite block left to right, wrapping at the sheet width; returns the sheet height.
int layout(const Options& o, std::vector<Sprite>& sprites) {
  int x = kPad, y = kPad, rowH = 0;
  const int usable = o.sheetWidth - 2 * kPad;
  for (auto& s : sprites) {
    // The default cell only shrinks big pictures; an explicit cell size also enlarges small ones.
    const double fit = std::min(o.maxCell / s.width, o.maxCell / s.height);
    // With maxCell 180 a 360x90 picture fits at 0.5 and gets a 180x45 cell; a 60x60 one would fit
    // at 3, but stays at 1 unless enlarge is set.
    const double scale = o.enlarge ? fit : std::min(1.0, fit);
    s.cellW = std::max(1, static_cast<int>(std::lround(s.width * scale)));
    s.cellH = std::max(1, static_cast<int>(std::lround(s.height * scale)));
    const int step = s.cellW + 4;
    // At the default width 2380 pixels are usable, so cells with a step of 184 go 12 to a row, and
    // 30 frames take 3 rows by the rounding up below.
    s.perRow = std::clamp(usable / step, 1, s.frames);
    const int rows = (s.frames + s.perRow - 1) / s.perRow;
    s.blockW = std::max(s.perRow * step, 260);
    s.blockH = kLabelH + rows * (s.cellH + kIndexH + 4);
    // The x > kPad test keeps a block that is too wide even for an empty row from wrapping again
    // and leaving a gap above it.
    if (x + s.blockW > o.sheetWidth - kPad && x > kPad) {
      x = kPad;
      y += rowH + kPad;
      rowH = 0;
    }
    s.x = x;
    s.y = y;
    x += s.blockW + 2 * kPad;
    rowH = std::max(rowH, s.blockH);
  }
  // y is still the top of the last row, so that row's height is added here.
  return y + rowH + kPad;
}

}  // namespace

Surface rasterise(const std::filesystem::path& file, int w, int h) {
  const std::string data = readFile(file);
  if (data.empty()) return nullptr;
  // The stream reads straight from `data` without copying it, so `data` must live until the stream
  // is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  Surface raw(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

bool parseArgs(int argc, char** argv, Options& options) {
  if (argc < 3 || argc > 5) return false;
  options.assetRoot = argv[1];
  options.output = argv[2];
  if (argc >= 4) options.filter = argv[3];
  if (argc >= 5) {
    char* end = nullptr;
    options.maxCell = std::strtod(argv[4], &end);
    // strtod leaves end at the start of the word when it finds no number.
    if (end == argv[4] || options.maxCell < 8) return false;
    options.enlarge = true;
    // Widens the sheet until one cell of this size fits: a cell of 3000 gives 3040, of which 3020
    // is usable against a step of at most 3004.
    options.sheetWidth = std::max(options.sheetWidth, static_cast<int>(options.maxCell) + 4 * kPad);
  }
  return true;
}

std::string render(const Options& o) {
  std::vector<Sprite> sprites;
  if (auto err = loadSprites(o, sprites); !err.empty()) return err;
  if (sprites.empty()) return "no sprite matches";
  const int height = layout(o, sprites);

  if (TTF_Init() != 0) return std::string("TTF_Init: ") + TTF_GetError();
  std::string error;
  {
    // The enclosing scope closes both fonts before TTF_Quit runs; they must not be closed after
    // it.
    Font font(TTF_OpenFont(kFontPath, 17));
    Font small(TTF_OpenFont(kFontPath, 12));
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, o.sheetWidth, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!font || !small)
      error = std::string("font: ") + TTF_GetError();
    else if (!sheet)
      error = std::string("sheet: ") + SDL_GetError();
    else {
      fill(sheet.get(), 0, 0, sheet->w, sheet->h, 92, 96, 100);
      for (const auto& s : sprites) {
        const std::string label = s.name + "  (" + std::to_string(s.frames) +
                                  (s.frames == 1 ? " frame, " : " frames, ") + std::to_string(s.width) + "x" +
                                  std::to_string(s.height) + ")";
        text(sheet.get(), font.get(), label, s.x, s.y + 2, SDL_Color{255, 255, 255, 255});
        for (int i = 0; i < s.frames; ++i) {
          // With 12 frames to a row, frame 14 lands in column 2 of row 1, both counted from zero.
          const int cx = s.x + (i % s.perRow) * (s.cellW + 4);
          const int cy = s.y + kLabelH + (i / s.perRow) * (s.cellH + kIndexH + 4);
          checker(sheet.get(), cx, cy, s.cellW, s.cellH);
          const auto file = o.assetRoot / "sprites" / s.name / (std::to_string(i) + ".svg");
          Surface img = rasterise(file, s.cellW, s.cellH);
          if (!img) {
            // A bad frame becomes a red cell and drawing goes on, so the sheet is still saved,
            // while the returned error makes the run count as failed.
            fill(sheet.get(), cx, cy, s.cellW, s.cellH, 255, 0, 0);
            error = "cannot rasterise " + file.string();
          } else {
            // Blending lets the checkerboard show through the transparent parts.
            SDL_SetSurfaceBlendMode(img.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect dst{cx, cy, s.cellW, s.cellH};
            SDL_BlitSurface(img.get(), nullptr, sheet.get(), &dst);
          }
          // The origin is in picture pixels and is scaled to the cell: 32 of 64 in a 180 wide cell
          // gives 90.
          originMark(sheet.get(), cx + static_cast<int>(s.originX * s.cellW / s.width),
                     cy + static_cast<int>(s.originY * s.cellH / s.height));
          text(sheet.get(), small.get(), std::to_string(i), cx + 2, cy + s.cellH + 1, SDL_Color{230, 230, 230, 255});
        }
      }
      if (IMG_SavePNG(sheet.get(), o.output.string().c_str()) != 0) error = std::string("save: ") + IMG_GetError();
    }
  }
  TTF_Quit();
  return error;
}

}  // namespace contact_sheet
