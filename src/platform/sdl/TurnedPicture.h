#pragma once
// Small pictures rasterised already turned, from their SVG source: SDL's software
// renderer draws a turned textured quad pixel by pixel with a generic sampler, many
// times slower than copying a ready raster, and blurrier.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace platform {

struct TurnedRaster {
  SurfacePtr pixels;      // ARGB8888, trimmed to what it shows; null when it shows nothing
  int left = 0, top = 0;  // its top-left corner from the origin, output pixels
};

// The SVG at file, meant as a width x height picture (canvas pixels) turned by angle
// degrees counter-clockwise (y down) about (originX, originY) and drawn at scale
// (output pixels per canvas pixel). What lies outside the picture's own rectangle is
// cut away, as when it is drawn unturned. Null pixels and SDL's reason on failure.
bool rasteriseTurned(const std::filesystem::path& file, int width, int height, double originX, double originY,
                     double scale, double angle, TurnedRaster& out);

// Rewrites an SVG document so that its content, a width x height picture, is turned by
// angle (as above) about the origin, lands at the centre of a side x side square and is
// scaled by scale. Empty when the document has no <svg> root element.
std::string turnedSvg(const std::string& svg, int width, int height, double originX, double originY, double scale,
                      double angle, int side);

}  // namespace platform
