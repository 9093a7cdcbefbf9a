/*
 * Turned rasters live in kept_, each one also listed in use_ by recency and pointed to from its
 * slot's own table, so a lookup needs no hashing. A miss in get either queues a job for the baker
 * or bakes at once; both results go through storeAll to store, which evicts from the back of use_
 * when over budget. On the software renderer the rasters are drawn through tinted copies, found by
 * raster address and colour. endFrame must follow each painted frame, or the pool of those copies
 * runs out.
 */
#include "platform/sdl/TurnedPictures.h"

#include <chrono>
#include <cmath>

#include "platform/sdl/TintBlend.h"

namespace platform {

void TurnedPictures::clear() {
  tintedNow_.clear();
  // The slots hold raw pointers into kept_, so they are nulled while its entries still exist.
  for (const auto& [key, kept] : kept_) entry(*key.slot, key.frame, key.step) = nullptr;
  kept_.clear();
  asked_.clear();
  use_.clear();
  bytes_ = 0;
}

// A result may have failed set, unlike one from ready. The pointer holds only until the entry is
// evicted or cleared.
const TurnedPictures::Turned* TurnedPictures::get(SpriteSlot& s, int frame, int step) {
  if (KeptTurn* k = entry(s, frame, step)) {
    // splice moves the node itself, so k->use stays valid.
    use_.splice(use_.begin(), use_, k->use);
    return &k->turned;
  }
  if (!store_.fileIn(s, frame)) return nullptr;  // drawn once its file is in
  if (store_.baker()) {
    // A window does not wait for it: meanwhile the picture is drawn as a turned quad.
    ask(s, frame);
    return nullptr;
  }
  storeAll(s, bakePicture(BakeJob{s.info, frame, store_.rasterScale(), true}));
  // Looked up again because storing the later steps may already have evicted this one.
  const KeptTurn* k = entry(s, frame, step);
  return k ? &k->turned : nullptr;
}

void TurnedPictures::ask(SpriteSlot& s, int frame) {
  // One job bakes all the steps, so step 0 stands for the whole frame.
  if (asked_.insert(Key{&s, frame, 0}).second) store_.baker()->add(BakeJob{s.info, frame, store_.rasterScale(), true});
}

void TurnedPictures::makeAhead(const std::vector<SpriteSlot*>& turning) {
  if (!store_.baker()) return;
  for (SpriteSlot* s : turning)
    if (keepsTurned(*s->info))
      for (int f = 0; f < int(s->frames.size()); ++f)
        if (store_.fileIn(*s, f)) ask(*s, f);
}

bool TurnedPictures::makeSome(const std::vector<SpriteSlot*>& turning, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (SpriteSlot* s : turning) {
    if (!keepsTurned(*s->info)) continue;
    for (int f = 0; f < int(s->frames.size()); ++f) {
      if (kept_.count(Key{s, f, 0}) || !store_.fileIn(*s, f)) continue;
      // The clock is read between frames, so one bake can overrun the time. Stopping at half the
      // budget, 12 MiB, returns false; running out of time returns true.
      if (bytes_ > kBudget / 2 || std::chrono::steady_clock::now() >= until) return bytes_ <= kBudget / 2;
      storeAll(*s, bakePicture(BakeJob{s->info, f, store_.rasterScale(), true}));
    }
  }
  return false;
}

void TurnedPictures::takeBaked(SpriteSlot& s, BakedPicture turns) {
  // A result at another scale is dropped with asked_ untouched, so the frame still counts as asked
  // for.
  if (turns.job.scale != store_.rasterScale()) return;
  asked_.erase(Key{&s, turns.job.frame, 0});
  storeAll(s, std::move(turns));
}

void TurnedPictures::storeAll(SpriteSlot& s, BakedPicture r) {
  // A failure is stored as an empty entry for each step, so that get finds it and does not bake
  // again.
  const bool failed = r.turns.size() != std::size_t(kSteps);
  // What cannot be turned here is drawn as a quad; say so once.
  if (failed)
    SDL_Log("turned picture not made: %s frame %d: %s", s.info->name.c_str(), r.job.frame,
            r.error.empty() ? "no turns" : r.error.c_str());
  for (int step = 0; step < kSteps; ++step) {
    const Key key{&s, r.job.frame, step};
    // Some steps may have outlived others' eviction. Storing one twice would list its key twice in
    // use_ and count its bytes twice.
    if (kept_.count(key)) continue;
    store(key, failed ? TurnedRaster{} : std::move(r.turns[std::size_t(step)]), failed);
  }
}

void TurnedPictures::store(const Key& key, TurnedRaster r, bool failed) {
  Turned t;
  ++made_;
  t.failed = failed;
  // No pixels without a failure leaves w at 0: a valid entry that shows nothing.
  if (!t.failed && r.pixels) {
    t.left = r.left, t.top = r.top, t.w = r.pixels->w, t.h = r.pixels->h;
    t.bytes = std::size_t(t.w) * std::size_t(t.h) * 4;
    if (target_.software) {
      t.pixels = std::move(r.pixels);
    } else {
      t.texture.reset(SDL_CreateTextureFromSurface(target_.renderer, r.pixels.get()));
      t.failed = !t.texture;
      if (t.texture) {
        SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
      } else {
        SDL_Log("turned picture not made: %s frame %d: %s", key.slot->info->name.c_str(), key.frame, SDL_GetError());
      }
    }
  }
  // Goes in first, so that use_.begin() below is this key's own node.
  use_.push_front(key);
  bytes_ += t.bytes;
  // An unordered_map keeps its elements in place when it rehashes, so the slot's pointer lasts
  // until the erase.
  entry(*key.slot, key.frame, key.step) = &kept_.emplace(key, KeptTurn{std::move(t), use_.begin()}).first->second;
  // The raster just stored is at the front and stays, even if it alone exceeds the budget.
  while (bytes_ > kBudget && use_.size() > 1) {
    tintedNow_.clear();  // a new raster may take a freed one's address
    auto last = kept_.find(use_.back());
    bytes_ -= last->second.turned.bytes;
    // Lets the frame be asked for again, now that a step of it is gone.
    asked_.erase(Key{last->first.slot, last->first.frame, 0});
    entry(*last->first.slot, last->first.frame, last->first.step) = nullptr;
    kept_.erase(last);
    use_.pop_back();
  }
}

void TurnedPictures::copyTinted(const SDL_Surface* src, SDL_Color colour, const SDL_Rect& to, const SDL_Rect& clip) {
  if (!SDL_HasIntersection(&to, &clip)) return;
  if (target_.blendsTinted) {
    // Straight onto the window's pixels, once SDL has drawn what lies under it.
    SDL_RenderFlush(target_.renderer);
    if (SDL_Surface* out = SDL_GetWindowSurface(target_.window)) {
      blendTinted(src, colour, out, to.x, to.y, clip);
      return;
    }
  }
  if (SDL_Texture* tex = tinted(src, colour)) {
    // The pool texture may be larger than src; only this corner was filled.
    const SDL_Rect whole{0, 0, src->w, src->h};
    SDL_RenderCopy(target_.renderer, tex, &whole, &to);
  }
}

SDL_Texture* TurnedPictures::tinted(const SDL_Surface* src, SDL_Color colour) {
  const TintKey key{src, Uint32(colour.r) << 24 | Uint32(colour.g) << 16 | Uint32(colour.b) << 8 | colour.a};
  if (auto it = tintedNow_.find(key); it != tintedNow_.end()) return it->second;
  // A texture no copy of this frame uses, large enough; else a new one.
  std::size_t pick = tintPool_.size();
  // Textures before tintUsed_ are passed over, since tintedNow_ may still hand them out this
  // frame.
  for (std::size_t i = tintUsed_; i < tintPool_.size(); ++i)
    if (tintPool_[i].w >= src->w && tintPool_[i].h >= src->h) {
      pick = i;
      break;
    }
  // A 40 by 20 picture gets a 64 by 32 texture. With the pool full and nothing fitting, the copy
  // is not drawn.
  if (pick == tintPool_.size()) {
    if (tintPool_.size() >= kMaxTinted) return nullptr;
    // Rounded up, so that one texture serves many pictures of about its size.
    const int w = (src->w + 31) / 32 * 32, h = (src->h + 31) / 32 * 32;
    TexturePtr t(SDL_CreateTexture(target_.renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    tintPool_.push_back({std::move(t), w, h});
  }
  // Moves the pick to the edge of the used part; tintUsed_ advances only after the lock, so a
  // failed lock leaves it free.
  std::swap(tintPool_[pick], tintPool_[tintUsed_]);
  SDL_Texture* tex = tintPool_[tintUsed_].texture.get();
  const SDL_Rect area{0, 0, src->w, src->h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, &area, &pixels, &pitch) != 0) return nullptr;
  ++tintUsed_;
  // As SDL modulates: each channel times the tint over 255, rounded down.
  Uint32 fade[256];
  // Alpha 128 under a tint alpha of 128 gives 16384 / 255 = 64, already shifted into the top byte.
  for (Uint32 v = 0; v < 256; ++v) fade[v] = (v * colour.a / 255) << 24;
  const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
  for (int y = 0; y < src->h; ++y) {
    const auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + std::ptrdiff_t(y) * src->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
    if (white) {
      for (int x = 0; x < src->w; ++x) out[x] = (from[x] & 0x00ffffffu) | fade[from[x] >> 24];
    } else {
      const Uint32 mr = colour.r, mg = colour.g, mb = colour.b;
      for (int x = 0; x < src->w; ++x) {
        const Uint32 p = from[x];
        out[x] = fade[p >> 24] | ((p >> 16 & 255) * mr / 255) << 16 | ((p >> 8 & 255) * mg / 255) << 8 |
                 (p & 255) * mb / 255;
      }
    }
  }
  SDL_UnlockTexture(tex);
  tintedNow_.emplace(key, tex);
  return tex;
}

void TurnedPictures::endFrame() {
  tintedNow_.clear();
  tintUsed_ = 0;
}

}  // namespace platform
