#include "platform/sdl/TextCache.h"

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {
  index_.reserve(capacity_ * 2);
}

TextCache::Line TextCache::get(TTF_Font* font, int fontKey, std::string_view line) {
  if (auto it = index_.find(Key{fontKey, line}); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->line;
  }

  Entry e{fontKey, std::string(line), nullptr, {}};
  if (!e.text.empty() && font) {
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        e.line = {e.texture.get(), surface->w, surface->h};
      }
    }
  }
  if (!e.line.texture && font) e.line.height = TTF_FontHeight(font);

  entries_.push_front(std::move(e));
  const auto front = entries_.begin();
  index_.emplace(Key{front->font, front->text}, front);
  if (entries_.size() > capacity_) {
    const auto last = std::prev(entries_.end());
    index_.erase(Key{last->font, last->text});
    entries_.pop_back();
  }
  return front->line;
}

void TextCache::clear() {
  index_.clear();
  entries_.clear();
}

}  // namespace platform
