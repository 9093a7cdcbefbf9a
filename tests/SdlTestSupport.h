#pragma once
// What the SDL platform's tests share: a scratch folder, files written into it, pixels
// read back from a surface, a window on SDL's offscreen driver, and the walk into the shop.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlWindow.h"

namespace testing_support {

inline const std::filesystem::path kFont = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crumbeak-sdl-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// A silent 16-bit mono WAV of the given length.
inline void writeWav(const std::filesystem::path& p, double seconds) {
  const std::uint32_t rate = 22050, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  out << std::string(bytes, '\0');
}

struct Rgb {
  int r, g, b;
};

inline Rgb pixelAt(const SDL_Surface* s, int x, int y) {
  platform::SurfacePtr argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0));
  const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
  return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
}

// A 32-bit pixel, to read or write.
inline Uint32& at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// What a window shows: its colours. Its surface has no alpha, and the byte left over is
// not shown; SDL's blender leaves it differing by where in a row a paint starts.
inline Uint32 shownAt(const SDL_Surface* s, int x, int y) {
  return at(const_cast<SDL_Surface*>(s), x, y) & (s->format->Rmask | s->format->Gmask | s->format->Bmask);
}

// The same noise in both surfaces (of one size), with no alpha where the format has none.
inline void fillWithSameNoise(SDL_Surface* a, SDL_Surface* b, std::mt19937& rng) {
  std::uniform_int_distribution<Uint32> any;
  const Uint32 mask = a->format->Amask ? ~0U : 0xffffffU;
  for (int j = 0; j < a->h; ++j)
    for (int i = 0; i < a->w; ++i) at(a, i, j) = at(b, i, j) = any(rng) & mask;
}

// A window on SDL's offscreen driver: its pixels live in memory, drawn by the software
// renderer as on a machine without a graphics card. Null, with the reason, where there
// is no window to be had.
inline std::unique_ptr<platform::SdlWindow> offscreenWindow(const rt::AssetCatalog& assets, std::string& why) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  try {
    return std::make_unique<platform::SdlWindow>(assets);
  } catch (const std::exception& e) {
    why = std::string("no window here: ") + e.what();
    return nullptr;
  }
}

// From the start screen through the intro's five pages into the shop.
template <class Game>
void walkThroughIntro(Game& game) {
  game.frames(201);
  for (int page = 0; page < 5; ++page) {
    const auto* next = game.world().byKind("IntroNextButton").front();
    game.world().pointerDown(next->x - game.world().viewX, next->y);
    game.frame();
    game.world().pointerUp(next->x - game.world().viewX, next->y);
    game.frames(4);
  }
}

}  // namespace testing_support
