#include "platform/sdl/TurnedPicture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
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

}  // namespace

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

  // A square about the origin wide enough for the picture at any turn, plus a pixel of edge.
  double reach = 0;
  for (double x : {-originX, width - originX})
    for (double y : {-originY, height - originY}) reach = std::max(reach, std::hypot(x, y));
  const int side = 2 * (int(std::ceil(reach * scale)) + 1);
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
  // pixel-wide ramp for a smooth edge, and find what is left.
  const double rad = angle * M_PI / 180, c = std::cos(rad), s = std::sin(rad), centre = side / 2.0;
  int x0 = side, y0 = side, x1 = -1, y1 = -1;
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
        if (a == 0) continue;
      }
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  out.left = -side / 2;
  out.top = -side / 2;
  if (x1 < 0) return true;  // nothing to show at this turn
  out.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, x1 - x0 + 1, y1 - y0 + 1, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out.pixels) return false;
  SDL_Rect from{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(argb.get(), &from, out.pixels.get(), nullptr) != 0) return false;
  out.left += x0;
  out.top += y0;
  return true;
}

}  // namespace platform
