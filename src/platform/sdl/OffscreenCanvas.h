#pragma once
// A 540 x 960 canvas in memory, drawn by SDL's software renderer at scale 1: the
// simulator's screenshots and the benchmarks. Needs no display and no video driver.
#include <string>

#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

namespace detail {
// Built before the canvas that draws on it (a base constructed first).
struct SoftwareTarget {
  SoftwareTarget();
  TtfLibrary ttfLibrary;
  SurfacePtr pixels;
  RendererPtr softwareRenderer;
};
}  // namespace detail

class OffscreenCanvas : private detail::SoftwareTarget, public SdlCanvas {
 public:
  // Throws std::runtime_error when SDL cannot make the surface or its renderer.
  explicit OffscreenCanvas(const rt::AssetCatalog& assets);
  ~OffscreenCanvas() override;

  // The last finished frame as a PNG of 540 x 960; false, with the reason in `why`, when
  // it could not be written whole.
  bool savePng(const std::string& path, std::string* why = nullptr);
  // The pixels as drawn, 32-bit ARGB, for checks and benchmarks.
  const SDL_Surface* surface() const { return pixels.get(); }
};

}  // namespace platform
