#pragma once
// What the SDL platform's tests share: a scratch folder, files written into it, and a
// pixel read back from a surface.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/SdlHandles.h"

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

struct Rgb {
  int r, g, b;
};

inline Rgb pixelAt(const SDL_Surface* s, int x, int y) {
  platform::SurfacePtr argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0));
  const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
  return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
}

}  // namespace testing_support
