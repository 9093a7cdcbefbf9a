#pragma once
// The particles' soft disc, tinted, faded and scaled. SDL's software renderer stretches
// the disc anew into two scratch surfaces at every draw, which under hard tapping (two
// thousand puffs of smoke) is most of a frame: here a disc is stretched by SDL once per
// size and blended with SDL's own arithmetic (TurnedQuad's), giving SDL's pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform {

class SoftDisc {
 public:
  explicit SoftDisc(SDL_Renderer* renderer, int size = 64);

  // Whether the disc's texture was made (else nothing is drawn).
  bool made() const { return texture_ != nullptr; }
  // Draws the disc into rect (output pixels, as SDL_RenderCopyF places it), tinted and
  // faded by colour; out: the surface the software renderer draws on (null on others).
  // clip: the renderer's clip.
  void draw(SDL_Renderer* renderer, SDL_Surface* out, SDL_Color colour, const SDL_FRect& rect, const SDL_Rect& clip);

 private:
  // The disc stretched to w x h as SDL stretches it for a draw (null when it cannot be).
  const SDL_Surface* stretched(int w, int h);

  TexturePtr texture_;
  SurfacePtr pixels_;  // the texture's pixels, ARGB8888
  std::unordered_map<std::uint32_t, SurfacePtr> sizes_;
  static constexpr std::size_t kMaxSizes = 256;  // a window resized a few times
};

}  // namespace platform
