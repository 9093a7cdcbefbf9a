#pragma once
// Small pictures kept ready turned (TurnedPicture.h) at quantised steps, within a memory
// budget, the least recently drawn going first; and the tinted copies of them a frame
// draws on the software renderer, from a small pool of textures. The pictures the
// catalogue says turn are made in the background right after the first frame, so that no
// picture is made while the player taps; others as soon as one turns.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/OutputView.h"
#include "platform/sdl/PictureBaker.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TurnedPicture.h"

namespace platform {

class TurnedPictures {
 public:
  // Up to kTurnedSide canvas pixels, at kTurnStep degree steps.
  static constexpr int kTurnedSide = 96;
  static constexpr double kTurnStep = platform::kTurnStep;
  static constexpr int kSteps = kTurnSteps;
  // Whether a picture drawn at its own size comes from here.
  static bool keepsTurned(const rt::SpriteInfo& info) { return std::max(info.width, info.height) <= kTurnedSide; }
  // The step a turn is drawn at.
  static int stepOf(double angle) { return int(((std::lround(angle / kTurnStep) % kSteps) + kSteps) % kSteps); }
  // Whether such a picture at this step and colour is drawn from its turned raster (else
  // as it is): turned, or tinted on the software renderer (which tints a copy of it).
  static bool fromTurned(int step, bool software, const SDL_Color& colour) {
    return step != 0 || (software && !plainColour(colour));
  }

  struct Turned {
    SurfacePtr pixels;                    // kept on the software renderer, which tints a copy of them
    TexturePtr texture;                   // on the others
    int left = 0, top = 0, w = 0, h = 0;  // from the origin, output pixels; w = 0: nothing shows
    bool failed = false;                  // drawn as a turned quad instead
    std::size_t bytes = 0;
  };

  TurnedPictures(const RenderTarget& target, PictureStore& store) : target_(target), store_(store) {}

  // The frame at the step, made now (with all its steps); null while a window's
  // background is still making them.
  const Turned* get(SpriteSlot& s, int frame, int step);
  // The same where it is made already, or null; asks for nothing.
  const Turned* ready(const SpriteSlot& s, int frame, int step) const;
  // Asks the background for every frame of the pictures the catalogue says turn.
  void makeAhead(const std::vector<SpriteSlot*>& turning);
  // Where there is no background: makes their frames' turns here, for about `seconds`;
  // false once none is left (or they would crowd the budget).
  bool makeSome(const std::vector<SpriteSlot*>& turning, double seconds);
  // The steps the background made of a frame (a BakeJob that turns), those not kept yet.
  void takeBaked(SpriteSlot& s, BakedPicture turns);
  void clear();

  // Copies src to dst (output pixels) within clip, through a texture of its tinted and
  // faded pixels: SDL's software blitter is slow with a faded picture and fast with a
  // plain one.
  void copyTinted(const SDL_Surface* src, SDL_Color colour, const SDL_Rect& dst, const SDL_Rect& clip);
  // The frame is painted: its tinted copies may be reused.
  void endFrame();

  long made() const { return made_; }  // turned pictures rasterised

 private:
  struct Key {
    const SpriteSlot* slot;
    int frame, step;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.slot) ^
             (std::size_t(k.frame) * 131 + std::size_t(k.step)) * 0x9e3779b97f4a7c15u;
    }
  };
  friend struct KeptTurn;
  // Where s keeps the frame's turn at the step (SpriteSlot::turns).
  static KeptTurn*& entry(const SpriteSlot& s, int frame, int step);
  void ask(SpriteSlot& s, int frame);
  void storeAll(SpriteSlot& s, BakedPicture turns);
  void store(const Key& key, TurnedRaster raster, bool failed);
  SDL_Texture* tinted(const SDL_Surface* src, SDL_Color colour);

  const RenderTarget& target_;
  PictureStore& store_;
  // Kept within kBudget bytes.
  static constexpr std::size_t kBudget = std::size_t(24) << 20;
  std::unordered_map<Key, KeptTurn, KeyHash> kept_;
  std::list<Key> use_;                      // most recently drawn first
  std::unordered_set<Key, KeyHash> asked_;  // frames given to the background (step 0)
  std::size_t bytes_ = 0;
  long made_ = 0;

  // Tinted copies of turned pictures made this frame, by picture and tint: a piece's
  // trail draws the same few a dozen times. Their textures are kept for the next frames.
  struct TintKey {
    const SDL_Surface* pixels;
    Uint32 colour;
    bool operator==(const TintKey&) const = default;
  };
  struct TintHash {
    std::size_t operator()(const TintKey& k) const {
      return std::hash<const void*>()(k.pixels) ^ std::size_t(k.colour) * 0x9e3779b97f4a7c15u;
    }
  };
  struct TintTexture {
    TexturePtr texture;
    int w = 0, h = 0;
  };
  std::unordered_map<TintKey, SDL_Texture*, TintHash> tintedNow_;
  std::vector<TintTexture> tintPool_;  // the first tintUsed_ hold this frame's tinted copies
  std::size_t tintUsed_ = 0;
  static constexpr std::size_t kMaxTinted = 64;
};

struct KeptTurn {
  TurnedPictures::Turned turned;
  std::list<TurnedPictures::Key>::iterator use;
};

inline KeptTurn*& TurnedPictures::entry(const SpriteSlot& s, int frame, int step) {
  const std::size_t at = std::size_t(frame) * std::size_t(kSteps) + std::size_t(step);
  if (s.turns.size() <= at) s.turns.resize(std::max(at + 1, s.frames.size() * std::size_t(kSteps)), nullptr);
  return s.turns[at];
}

inline const TurnedPictures::Turned* TurnedPictures::ready(const SpriteSlot& s, int frame, int step) const {
  const KeptTurn* k = entry(s, frame, step);
  return !k || k->turned.failed ? nullptr : &k->turned;
}

}  // namespace platform
