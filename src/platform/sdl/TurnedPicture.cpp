#include "platform/sdl/TurnedPicture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace platform {
namespace {

// The numbers of attribute name in an element's tag (empty when it is absent).
std::regex attributeRegex(const char* name) {
  return std::regex(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
}

// Made once: building a regex costs more than rasterising a small picture.
const std::regex& attribute(const std::string& name) {
  static const std::regex viewBox = attributeRegex("viewBox"), width = attributeRegex("width"),
                          height = attributeRegex("height");
  return name == "viewBox" ? viewBox : name == "width" ? width : height;
}

std::vector<double> numbers(const std::string& tag, const char* name) {
  const std::regex& re = attribute(name);
  std::smatch m;
  std::vector<double> out;
  if (!std::regex_search(tag, m, re)) return out;
  const std::string v = m[1].str();
  for (const char* p = v.c_str(); *p;) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    if (end == p) {
      ++p;  // a separator or a unit
      continue;
    }
    out.push_back(x);
    p = end;
  }
  return out;
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// A square about the origin wide enough for the picture at any turn, plus a pixel of edge.
int turnedSide(int width, int height, double originX, double originY, double scale) {
  double reach = 0;
  for (double x : {-originX, width - originX})
    for (double y : {-originY, height - originY}) reach = std::max(reach, std::hypot(x, y));
  return 2 * (int(std::ceil(reach * scale)) + 1);
}

// Trims a side x side ARGB8888 raster (pitch bytes a row) to the pixels that show.
bool trimTurned(const Uint8* pixels, int pitch, int side, TurnedRaster& out) {
  int x0 = side, y0 = side, x1 = -1, y1 = -1;
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(pixels + std::ptrdiff_t(y) * pitch);
    for (int x = 0; x < side; ++x)
      if ((row[x] >> 24) != 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  out.left = out.top = -side / 2;
  if (x1 < 0) return true;  // nothing to show at this turn
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  out.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out.pixels) return false;
  for (int y = 0; y < h; ++y)
    std::copy_n(
        reinterpret_cast<const Uint32*>(pixels + std::ptrdiff_t(y0 + y) * pitch) + x0, w,
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.pixels->pixels) + std::ptrdiff_t(y) * out.pixels->pitch));
  out.left += x0;
  out.top += y0;
  return true;
}

// An upright raster's pixels with their colours times their alpha (A, R, G, B).
struct Premultiplied {
  int w = 0, h = 0;
  std::vector<std::array<std::uint16_t, 4>> px;
};

Premultiplied premultiplied(const SDL_Surface* s) {
  Premultiplied p{s->w, s->h, std::vector<std::array<std::uint16_t, 4>>(std::size_t(s->w) * std::size_t(s->h))};
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t v = row[x], a = v >> 24;
      p.px[std::size_t(y) * std::size_t(s->w) + std::size_t(x)] = {std::uint16_t(a), std::uint16_t((v >> 16 & 255) * a),
                                                                   std::uint16_t((v >> 8 & 255) * a),
                                                                   std::uint16_t((v & 255) * a)};
    }
  }
  return p;
}

// One turn sampled from the fine upright raster into a side x side square: each output
// pixel the mean of kFineness x kFineness samples, each the fine pixel under it.
void sampleTurn(const Premultiplied& fine, int width, int height, double originX, double originY, double scale,
                double angle, int side, std::vector<Uint32>& out) {
  constexpr int k = kFineness;
  constexpr double kFix = 65536;
  const double rad = angle * M_PI / 180, c = std::cos(rad), s = std::sin(rad), centre = side / 2.0;
  const double fx = fine.w / double(width), fy = fine.h / double(height);
  // Fine pixel coordinates (16.16) move linearly with the output position: back from the
  // screen into the picture by the inverse of the counter-clockwise turn.
  const auto fixed = [&](double v) { return std::int32_t(std::lround(v * kFix)); };
  const std::int32_t stepUx = fixed(c / scale * fx / k), stepVx = fixed(s / scale * fy / k);
  const std::int32_t stepUy = fixed(-s / scale * fx / k), stepVy = fixed(c / scale * fy / k);
  const double first = 0.5 / k - centre;
  const std::int32_t u0 = fixed(((first * c - first * s) / scale + originX) * fx);
  const std::int32_t v0 = fixed(((first * s + first * c) / scale + originY) * fy);
  out.assign(std::size_t(side) * std::size_t(side), 0);
  std::vector<std::array<std::uint32_t, 4>> sums(std::size_t(side), std::array<std::uint32_t, 4>{});
  for (int y = 0; y < side; ++y) {
    std::fill(sums.begin(), sums.end(), std::array<std::uint32_t, 4>{});
    for (int j = 0; j < k; ++j) {
      const int sub = y * k + j;
      std::int32_t u = u0 + sub * stepUy, v = v0 + sub * stepVy;
      for (int x = 0; x < side; ++x) {
        auto& sum = sums[std::size_t(x)];
        for (int i = 0; i < k; ++i, u += stepUx, v += stepVx) {
          const std::int32_t tu = u >> 16, tv = v >> 16;
          if (std::uint32_t(tu) >= std::uint32_t(fine.w) || std::uint32_t(tv) >= std::uint32_t(fine.h)) continue;
          const auto& p = fine.px[std::size_t(tv) * std::size_t(fine.w) + std::size_t(tu)];
          sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], sum[3] += p[3];
        }
      }
    }
    Uint32* row = out.data() + std::ptrdiff_t(y) * side;
    for (int x = 0; x < side; ++x) {
      const auto& sum = sums[std::size_t(x)];
      const std::uint32_t a = sum[0];
      if (a == 0) continue;
      // Back to straight colours, rounded to the nearest.
      const auto colour = [a](std::uint32_t ca) { return std::min<std::uint32_t>(255, (ca + a / 2) / a); };
      row[x] =
          std::uint32_t((a + k * k / 2) / (k * k)) << 24 | colour(sum[1]) << 16 | colour(sum[2]) << 8 | colour(sum[3]);
    }
  }
}

}  // namespace

bool sampleTurns(const std::filesystem::path& file, int width, int height, double originX, double originY, double scale,
                 std::vector<TurnedRaster>& out) {
  out.clear();
  const int w = std::max(1, int(std::lround(width * scale * kFineness)));
  const int h = std::max(1, int(std::lround(height * scale * kFineness)));
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SurfacePtr raw(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
  if (rw) SDL_RWclose(rw);
  if (!raw) return false;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return false;
  const Premultiplied fine = premultiplied(argb.get());
  const int side = turnedSide(width, height, originX, originY, scale);
  std::vector<Uint32> square;
  out.resize(std::size_t(kTurnSteps));
  for (int step = 0; step < kTurnSteps; ++step) {
    sampleTurn(fine, width, height, originX, originY, scale, step * kTurnStep, side, square);
    if (!trimTurned(reinterpret_cast<const Uint8*>(square.data()), side * 4, side, out[std::size_t(step)]))
      return false;
  }
  return true;
}

std::string turnedSvg(const std::string& svg, int width, int height, double originX, double originY, double scale,
                      double angle, int side) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string::npos) return {};
  const std::size_t close = svg.find('>', open);
  if (close == std::string::npos) return {};
  const std::string tag = svg.substr(open, close - open);
  std::string body;
  if (tag.empty() || tag.back() != '/') {
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos || end < close) return {};
    body = svg.substr(close + 1, end - close - 1);
  }
  // The document's own units, mapped onto the picture's width x height.
  std::vector<double> box = numbers(tag, "viewBox");
  if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) {
    const auto w = numbers(tag, "width"), h = numbers(tag, "height");
    box = {0, 0, w.empty() || w[0] <= 0 ? double(width) : w[0], h.empty() || h[0] <= 0 ? double(height) : h[0]};
  }
  // SVG's rotate turns clockwise on a y-down screen; ours turn counter-clockwise.
  const std::string n = std::to_string(side), half = fmt(side / 2.0);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\" viewBox=\"0 0 " + n + " " +
         n + "\"><g transform=\"translate(" + half + " " + half + ") rotate(" + fmt(-angle) + ") scale(" + fmt(scale) +
         ") translate(" + fmt(-originX) + " " + fmt(-originY) + ") scale(" + fmt(width / box[2]) + " " +
         fmt(height / box[3]) + ") translate(" + fmt(-box[0]) + " " + fmt(-box[1]) + ")\">" + body + "</g></svg>";
}

bool rasteriseTurned(const std::filesystem::path& file, int width, int height, double originX, double originY,
                     double scale, double angle, TurnedRaster& out) {
  out = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SDL_SetError("cannot read %s", file.c_str());
    return false;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const int side = turnedSide(width, height, originX, originY, scale);
  const std::string svg = turnedSvg(source, width, height, originX, originY, scale, angle, side);
  if (svg.empty()) {
    SDL_SetError("%s has no <svg> element", file.c_str());
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SurfacePtr raw(rw ? IMG_LoadSizedSVG_RW(rw, side, side) : nullptr);
  if (rw) SDL_RWclose(rw);
  if (!raw) return false;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return false;

  // Cut to the picture's rectangle (the unturned raster ends at its edges too), with a
  // pixel-wide ramp for a smooth edge.
  const double rad = angle * M_PI / 180, c = std::cos(rad), s = std::sin(rad), centre = side / 2.0;
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      // Back from the screen into the picture: the inverse of the counter-clockwise turn.
      const double px = x + 0.5 - centre, py = y + 0.5 - centre;
      const double u = (px * c - py * s) / scale + originX, v = (px * s + py * c) / scale + originY;
      const double inside = std::min({u, width - u, v, height - v}) * scale + 0.5;
      if (inside < 1) {
        const Uint32 a = Uint32(std::lround((row[x] >> 24) * std::max(0.0, inside)));
        row[x] = (row[x] & 0x00ffffffu) | (a << 24);
      }
    }
  }
  return trimTurned(static_cast<const Uint8*>(argb->pixels), argb->pitch, side, out);
}

}  // namespace platform
