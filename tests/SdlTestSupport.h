#pragma once
// What the SDL platform's tests share: a scratch folder, files written into it (a picture,
// a silent sound) and a pixel read back from a surface.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/SdlHandles.h"
#include "runtime/Assets.h"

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

// A 20 x 10 picture, red on its left half and blue on its right, origin at its left middle.
inline rt::SpriteInfo halves(const std::filesystem::path& dir) {
  const auto file = dir / "spr_halves" / "0.svg";
  writeFile(file,
            "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
            "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
            "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>");
  rt::SpriteInfo s;
  s.name = "spr_halves";
  s.width = 20;
  s.height = 10;
  s.originX = 0;
  s.originY = 5;
  s.framePaths = {file};
  return s;
}

struct Rgb {
  int r, g, b;
};

inline Rgb pixelAt(const SDL_Surface* s, int x, int y) {
  platform::SurfacePtr argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0));
  const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
  return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
}

}  // namespace testing_support
