#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A face's letters, measured at a size large enough for whole pixels to be exact.
struct Letters {
  double cap = 0, small = 0, drop = 0;  // per pixel of size
  bool known = false;
};

Letters measure(const std::filesystem::path& file) {
  constexpr int kSize = 1000;
  FontPtr font(TTF_OpenFont(file.c_str(), kSize));
  Letters out;
  int capBottom = 0, capTop = 0, smallBottom = 0, smallTop = 0, minx = 0, maxx = 0, advance = 0;
  if (!font || !TTF_GlyphIsProvided32(font.get(), 'H') || !TTF_GlyphIsProvided32(font.get(), 'x') ||
      TTF_GlyphMetrics32(font.get(), 'H', &minx, &maxx, &capBottom, &capTop, &advance) != 0 ||
      TTF_GlyphMetrics32(font.get(), 'x', &minx, &maxx, &smallBottom, &smallTop, &advance) != 0 ||
      capTop <= capBottom || smallTop <= smallBottom)
    return out;
  out.cap = double(capTop - capBottom) / kSize;
  out.small = double(smallTop - smallBottom) / kSize;
  out.drop = -double(capBottom) / kSize;
  out.known = true;
  return out;
}

}  // namespace

FallbackFit fitFallback(const std::filesystem::path& face, const std::filesystem::path& fallback) {
  const Letters a = measure(face), b = measure(fallback);
  FallbackFit fit;
  if (!a.known || !b.known) return fit;
  fit.scale = (a.cap + a.small) / (b.cap + b.small);
  fit.faceDrop = a.drop;
  fit.fallbackDrop = b.drop;
  return fit;
}

int FallbackFit::fallbackSize(int faceSize) const {
  return std::max(1, int(std::lround(faceSize * scale)));
}

int FallbackFit::rise(int faceSize) const {
  return int(std::lround(fallbackDrop * fallbackSize(faceSize) - faceDrop * faceSize));
}

TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {
  index_.reserve(capacity_ * 2);
}

namespace {

// The next code point of UTF-8 text at i, moving i past it; a sequence cut short reads as
// its first byte.
Uint32 nextCodePoint(const std::string& s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow; a stray continuation byte counts as a character of
  // its own, so the loop always advances.
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (i + extra >= s.size()) {
    ++i;
    return lead;
  }
  // The mask keeps the lead's payload bits: for E2 82 AC it is 0x0F, leaving 2, and the two
  // following bytes make that 0x20AC.
  Uint32 cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
  for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  i += extra + 1;
  return cp;
}

// The line in runs of one font each: font where it has the character, else fallback.
std::vector<std::pair<TTF_Font*, std::string>> fontRuns(TTF_Font* font, TTF_Font* fallback, const std::string& text) {
  std::vector<std::pair<TTF_Font*, std::string>> runs;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const Uint32 cp = nextCodePoint(text, i);
    // A character neither font has stays with the main one, which avoids a needless extra run.
    TTF_Font* f = TTF_GlyphIsProvided32(font, cp) || !TTF_GlyphIsProvided32(fallback, cp) ? font : fallback;
    if (runs.empty() || runs.back().first != f) runs.emplace_back(f, std::string());
    runs.back().second.append(text, start, i - start);
  }
  return runs;
}

SDL_Surface* render(TTF_Font* font, const Fallback& fallback, const std::string& text) {
  const SDL_Color white{255, 255, 255, 255};
  if (!fallback.font) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
  const auto runs = fontRuns(font, fallback.font, text);
  if (runs.size() == 1 && runs[0].first == font) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
  // Each run side by side, its letters on the face's baseline: where the face puts its
  // baseline in the line (the fallback's letters may stand higher or lower in theirs).
  const auto top = [&](TTF_Font* f) {
    return f == font ? 0 : TTF_FontAscent(font) - TTF_FontAscent(f) - fallback.rise;
  };
  std::vector<SurfacePtr> parts;
  int width = 0, height = TTF_FontHeight(font);
  for (const auto& [f, run] : runs) {
    parts.emplace_back(TTF_RenderUTF8_Blended(f, run.c_str(), white));
    if (!parts.back()) return nullptr;
    width += parts.back()->w;
    height = std::max(height, top(f) + parts.back()->h);
  }
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!line) return nullptr;
  int x = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    SDL_SetSurfaceBlendMode(parts[k].get(), SDL_BLENDMODE_NONE);
    // What stands above the face's ascent is cut off (no accent of the game's texts does).
    SDL_Rect at{x, top(runs[k].first), parts[k]->w, parts[k]->h};
    SDL_BlitSurface(parts[k].get(), nullptr, line, &at);
    x += parts[k]->w;
  }
  return line;
}

}  // namespace

TextCache::Line TextCache::get(TTF_Font* font, int fontKey, std::string_view line, const Fallback& fallback) {
  if (auto it = index_.find(Key{fontKey, line}); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->frame = frame_;
    return it->second->line;
  }

  Entry e{fontKey, std::string(line), nullptr, {}, frame_};
  if (!e.text.empty() && font) {
    SurfacePtr surface(render(font, fallback, e.text));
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
  while (entries_.size() > capacity_ && entries_.back().frame != frame_) {
    const auto last = std::prev(entries_.end());
    index_.erase(Key{last->font, last->text});
    entries_.pop_back();
  }
  return front->line;
}

void TextCache::clear() {
  // Index first, while the strings its keys view still exist.
  index_.clear();
  entries_.clear();
}

}  // namespace platform
