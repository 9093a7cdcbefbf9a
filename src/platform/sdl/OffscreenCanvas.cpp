#include "platform/sdl/OffscreenCanvas.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>

#include "platform/FileStorage.h"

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

namespace {

// An SDL stream into memory: the picture is made there, then written to its file where
// every failure shows (SDL_image's own file writes lose the error of a full disk).
struct MemoryOut {
  std::string bytes;
  std::size_t at = 0;
  static MemoryOut& of(SDL_RWops* r) { return *static_cast<MemoryOut*>(r->hidden.unknown.data1); }
};

SDL_RWops* streamInto(MemoryOut& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(MemoryOut::of(r).bytes.size()); };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    MemoryOut& m = MemoryOut::of(r);
    const Sint64 from = whence == RW_SEEK_CUR   ? static_cast<Sint64>(m.at)
                        : whence == RW_SEEK_END ? static_cast<Sint64>(m.bytes.size())
                                                : 0;
    if (from + offset < 0) return SDL_SetError("a seek before the start");
    m.at = static_cast<std::size_t>(from + offset);
    return from + offset;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
    MemoryOut& m = MemoryOut::of(r);
    const size_t n = size * count;
    if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    m.bytes.replace(m.at, n, static_cast<const char*>(data), n);
    m.at += n;
    return count;
  };
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  return rw;
}

}  // namespace

bool OffscreenCanvas::savePng(const std::string& path, std::string* why) {
  SDL_RenderFlush(softwareRenderer.get());
  // The screen has no transparency: blending leaves the surface's alpha slightly below
  // full where panels lie, which a PNG would keep.
  SurfacePtr opaque(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_RGB24, 0));
  MemoryOut png;
  std::string failure;
  SDL_RWops* out = opaque ? streamInto(png) : nullptr;
  if (!out || IMG_SavePNG_RW(opaque.get(), out, 1) != 0)
    failure = std::string("the picture could not be made: ") + SDL_GetError();
  else
    failure = writeWholeFile(path, png.bytes);
  if (failure.empty()) return true;
  if (why) *why = failure;
  return false;
}

}  // namespace platform
