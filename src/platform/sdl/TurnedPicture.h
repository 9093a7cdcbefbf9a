#pragma once
// Small pictures made ready turned: SDL's software renderer draws a turned textured quad
// pixel by pixel with a generic sampler, many times slower than copying a ready raster,
// and blurrier.
//
// A picture's turns are sampled from one upright raster made kFineness times finer, each
// output pixel the mean of kFineness x kFineness samples (premultiplied), not rasterised
// from the SVG once a turn. On a piece at the window's scale (bench_canvas) a turn from
// the SVG costs about 540 us, a sampled one 125 us: the 792 turns of the pieces take about
// 0.1 s of one core, made in the background as the first frame shows (TurnedPictures),
// at whatever scale the window has. Made at build time they would still have to be
// resampled at every other scale; sampled at each draw instead (about 40 ns a pixel for
// this quality) a piece's copy would cost tens of times a ready one's blend. The sampled
// turns differ from the SVG's by a few levels along edges.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// The turns made of a picture: every kTurnStep degrees.
constexpr double kTurnStep = 5;
constexpr int kTurnSteps = int(360 / kTurnStep);

struct TurnedRaster {
  SurfacePtr pixels;      // ARGB8888, trimmed to what it shows; null when it shows nothing
  int left = 0, top = 0;  // its top-left corner from the origin, output pixels
};

// The SVG at file, a width x height picture (canvas pixels), turned by each step of
// kTurnStep degrees counter-clockwise (y down) about (originX, originY) and drawn at
// scale (output pixels per canvas pixel): kTurnSteps rasters, or false and SDL's reason.
// What lies outside the picture's own rectangle is cut away, as when it is drawn unturned.
bool sampleTurns(const std::filesystem::path& file, int width, int height, double originX, double originY, double scale,
                 std::vector<TurnedRaster>& out);

// The upright raster they are sampled from: this many times finer than the output.
constexpr int kFineness = 4;

// The same turn rasterised from the SVG itself, many times slower: what the sampled turns
// are measured against. The SVG at file, meant as a width x height picture (canvas pixels) turned by angle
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
