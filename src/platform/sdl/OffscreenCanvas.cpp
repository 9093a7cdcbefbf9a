#include "platform/sdl/OffscreenCanvas.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>

namespace platform {

detail::SoftwareTarget::SoftwareTarget()
    : pixels(SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {
  if (!pixels) throw std::runtime_error(std::string("no offscreen surface: ") + SDL_GetError());
  softwareRenderer.reset(SDL_CreateSoftwareRenderer(pixels.get()));
  if (!softwareRenderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
}

OffscreenCanvas::OffscreenCanvas(const rt::AssetCatalog& assets) : SdlCanvas(softwareRenderer.get(), assets, false) {
  setOutput(0, 0, 1.0);
  drawsOn(pixels.get());
}

// The canvas's textures go before the renderer they belong to: SdlCanvas is the later
// base, so it is destroyed first.
OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::savePng(const std::string& path) {
  SDL_RenderFlush(softwareRenderer.get());
  // The screen has no transparency: blending leaves the surface's alpha slightly below
  // full where panels lie, which a PNG would keep.
  SurfacePtr opaque(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!opaque || IMG_SavePNG(opaque.get(), path.c_str()) != 0) {
    SDL_Log("screenshot not written: %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
