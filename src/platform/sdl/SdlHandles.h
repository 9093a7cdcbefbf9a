#pragma once
// Owning handles for SDL objects and reference-counted library start-up, so every
// platform object cleans up after itself in any order.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace platform {

struct SdlDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// Holds SDL subsystems (SDL_InitSubSystem counts references) for the owner's lifetime.
// Throws std::runtime_error with SDL's reason when they cannot start.
class SdlSubsystems {
 public:
  explicit SdlSubsystems(Uint32 flags);
  ~SdlSubsystems();
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

 private:
  Uint32 flags_;
};

// Holds SDL_ttf (TTF_Init counts references too).
class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
};

}  // namespace platform
