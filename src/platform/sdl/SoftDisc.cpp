#include "platform/sdl/SoftDisc.h"

#include "platform/sdl/Shapes.h"
#include "platform/sdl/TurnedQuad.h"

namespace platform {

SoftDisc::SoftDisc(SDL_Renderer* renderer, int size) {
  SurfacePtr disc = makeSoftDisc(size);
  if (!disc) return;
  texture_.reset(SDL_CreateTextureFromSurface(renderer, disc.get()));
  if (!texture_) return;
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
  pixels_.reset(SDL_ConvertSurfaceFormat(disc.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

const SDL_Surface* SoftDisc::stretched(int w, int h) {
  const std::uint32_t key = std::uint32_t(w) << 16 | std::uint32_t(h);
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second.get();
  if (sizes_.size() >= kMaxSizes) sizes_.clear();
  SurfacePtr s;
  if (w == pixels_->w && h == pixels_->h) {
    // Not stretched: SDL blends the texture's own pixels.
    s.reset(SDL_DuplicateSurface(pixels_.get()));
  } else {
    s.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s && SDL_SoftStretchLinear(pixels_.get(), nullptr, s.get(), nullptr) != 0) s.reset();
  }
  return sizes_.emplace(key, std::move(s)).first->second.get();
}

void SoftDisc::draw(SDL_Renderer* renderer, SDL_Surface* out, SDL_Color colour, const SDL_FRect& rect,
                    const SDL_Rect& clip) {
  if (!texture_) return;
  // Where SDL puts it: each of the rectangle's numbers truncated.
  const SDL_Rect to{int(rect.x), int(rect.y), int(rect.w), int(rect.h)};
  SDL_Rect cut{};
  // Cut by the clip, SDL stretches only the part that shows, differently; untinted, it
  // blends with other arithmetic: SDL draws those (the game's particles are tinted).
  const bool tinted = colour.r != 255 || colour.g != 255 || colour.b != 255;
  const bool ours = tinted && out && pixels_ && to.w > 0 && to.h > 0 && SDL_IntersectRect(&to, &clip, &cut) &&
                    SDL_RectEquals(&cut, &to) && cut.x >= 0 && cut.y >= 0 && cut.x + cut.w <= out->w &&
                    cut.y + cut.h <= out->h &&
                    (out->format->format == SDL_PIXELFORMAT_RGB888 || out->format->format == SDL_PIXELFORMAT_ARGB8888);
  if (ours) {
    if (const SDL_Surface* s = stretched(to.w, to.h)) {
      // What lies under it must be drawn first.
      SDL_RenderFlush(renderer);
      blendMeshTexels(static_cast<const Uint32*>(s->pixels), s->pitch, s->w, s->h, colour, out, to.x, to.y, true);
      return;
    }
  }
  SDL_SetTextureColorMod(texture_.get(), colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture_.get(), colour.a);
  SDL_RenderCopyF(renderer, texture_.get(), nullptr, &rect);
}

}  // namespace platform
