#pragma once
// Textures of rendered text lines, least recently used first out. Lines are rendered in
// white and tinted when drawn, so one texture serves every colour; figures that change
// every frame only ever cost the newest few entries.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// A face's fallback, for the characters the face lacks, opened to match it: its letters as
// tall as the face's, standing on the face's baseline.
struct Fallback {
  TTF_Font* font = nullptr;
  int rise = 0;  // rendered pixels its runs are drawn higher than the face's baseline puts them
};

// How a fallback is opened beside its face, from both measured once: its size as a share
// of the face's (so their capitals and small letters stand as tall), and where each face's
// letters stand below its own baseline, per pixel of size (the Latin of some faces made
// for Hangul sits lower). Scale 1 and no drop where a face cannot be measured.
struct FallbackFit {
  double scale = 1;
  double faceDrop = 0, fallbackDrop = 0;
  int fallbackSize(int faceSize) const;
  int rise(int faceSize) const;  // Fallback::rise at that size
};
FallbackFit fitFallback(const std::filesystem::path& face, const std::filesystem::path& fallback);

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line or one the font cannot render
    int width = 0, height = 0;       // texture pixels
  };

  TextCache(SDL_Renderer* renderer, std::size_t capacity = 384);

  // The line as drawn by font; fontKey tells fonts apart (the same key must mean the
  // same font, and fallback, at the same size until clear()). Characters font lacks are
  // drawn by the fallback, when given. Its texture stays valid until clear() or the next
  // newFrame(), whatever else is asked meanwhile: a frame's lines are laid out as it is
  // recorded and painted at its end. Call newFrame() once a frame; a frame of many lines
  // grows the cache past its capacity until then.
  Line get(TTF_Font* font, int fontKey, std::string_view line, const Fallback& fallback = {});
  void newFrame() { ++frame_; }
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    int font;
    std::string_view text;  // points into the entry's own string
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string_view>{}(k.text) * 31u + std::size_t(k.font);
    }
  };
  struct Entry {
    int font;
    std::string text;
    TexturePtr texture;
    Line line;
    std::uint64_t frame;  // last asked for in this frame
  };

  SDL_Renderer* renderer_;
  std::size_t capacity_;
  std::uint64_t frame_ = 0;
  std::list<Entry> entries_;  // most recently used first; nodes never move
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace platform
