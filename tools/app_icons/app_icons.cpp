// Draws the web app's icons from one of the game's pictures: the picture centred on the
// loading screen's colour, at the sizes an install prompt and a phone's home screen ask for.
//   crumbeak-app-icons ASSET_ROOT SPRITE FRAME RRGGBB OUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "contact_sheet.h"

namespace {

using contact_sheet::Surface;

struct Icon {
  const char* file;
  int size;
  double art;     // the picture's longer side, as a share of the icon's
  double corner;  // corner radius as a share of the side (0: square)
};

// A maskable icon's launcher may crop it to a circle of 80 % of its side, so the art keeps
// within that; the home-screen icon of a phone is rounded by the phone itself.
constexpr Icon kIcons[] = {
    {"icon-192.png", 192, 0.8, 0.2},
    {"icon-512.png", 512, 0.8, 0.2},
    {"icon-maskable-512.png", 512, 0.62, 0},
    {"apple-touch-icon.png", 180, 0.74, 0},
};

// Clears what lies outside a rounded square, with a pixel of soft edge.
void roundCorners(SDL_Surface* s, double radius) {
  if (radius <= 0) return;
  auto* px = static_cast<Uint32*>(s->pixels);
  const double n = s->w;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const double cx = std::clamp(x + 0.5, radius, n - radius), cy = std::clamp(y + 0.5, radius, n - radius);
      const double outside = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
      const double keep = std::clamp(0.5 - outside, 0.0, 1.0);
      Uint32& p = px[y * (s->pitch / 4) + x];
      const auto alpha = static_cast<Uint32>(std::lround((p >> 24) * keep));
      p = (p & 0x00ffffffU) | (alpha << 24);
    }
}

std::string draw(const Icon& icon, const std::filesystem::path& frame, int width, int height, Uint32 rgb,
                 const std::filesystem::path& out) {
  Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, icon.size, icon.size, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) return SDL_GetError();
  SDL_FillRect(canvas.get(), nullptr, 0xff000000U | rgb);
  const double scale = icon.art * icon.size / std::max(width, height);
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  Surface art = contact_sheet::rasterise(frame, w, h);
  if (!art) return "cannot rasterise " + frame.string();
  SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_BLEND);
  SDL_Rect at{(icon.size - w) / 2, (icon.size - h) / 2, w, h};
  SDL_BlitSurface(art.get(), nullptr, canvas.get(), &at);
  roundCorners(canvas.get(), icon.corner * icon.size);
  const auto path = out / icon.file;
  if (IMG_SavePNG(canvas.get(), path.string().c_str()) != 0) return path.string() + ": " + IMG_GetError();
  return {};
}

std::string run(const std::filesystem::path& assets, const std::string& sprite, const std::string& frame,
                const std::string& colour, const std::filesystem::path& out) {
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(colour.c_str(), &end, 16);
  if (colour.size() != 6 || *end != '\0') return "the colour is six hex digits (RRGGBB), not " + colour;
  const auto manifestPath = assets / "sprites" / "manifest.json";
  int width = 0, height = 0;
  try {
    std::ifstream in(manifestPath);
    const auto entry = nlohmann::json::parse(in).at(sprite);
    width = entry.at("width").get<int>();
    height = entry.at("height").get<int>();
  } catch (const std::exception& e) {
    return manifestPath.string() + ": " + sprite + ": " + e.what();
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) return out.string() + ": " + ec.message();
  for (const auto& icon : kIcons) {
    auto error =
        draw(icon, assets / "sprites" / sprite / (frame + ".svg"), width, height, static_cast<Uint32>(rgb), out);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: crumbeak-app-icons ASSET_ROOT SPRITE FRAME RRGGBB OUT_DIR\n");
    return 2;
  }
  const auto error = run(argv[1], argv[2], argv[3], argv[4], argv[5]);
  if (!error.empty()) {
    std::fprintf(stderr, "crumbeak-app-icons: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
