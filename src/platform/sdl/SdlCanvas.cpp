#include "platform/sdl/SdlCanvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/sdl/Shapes.h"
#include "platform/sdl/TintBlend.h"
#include "platform/sdl/TurnedPicture.h"

namespace platform {
namespace {

// The bars around the canvas: a dark, warm brown rather than black.
constexpr SDL_Color kLetterbox{28, 20, 16, 255};

Uint8 channel(int v) {
  return Uint8(std::clamp(v, 0, 255));
}
Uint8 alphaByte(double a) {
  return Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

SDL_Color tint(const rt::Color& c, Uint8 alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), alpha};
}

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// A draw's bounds reach this far beyond its exact edges: smoothing and rounding.
constexpr int kBoundsMargin = 2;

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const rt::AssetCatalog& assets, bool presents)
    : renderer_(renderer), assets_(assets), presents_(presents), textCache_(renderer) {
  for (const auto& [name, info] : assets_.sprites()) {
    auto& slot = sprites_.emplace(name, SpriteSlot{&info, std::vector<Frame>(std::size_t(std::max(1, info.frames)))})
                     .first->second;
    byInfo_.emplace(&info, &slot);
  }
  int key = 0;
  for (const auto& [name, info] : assets_.fonts()) fonts_.emplace(name, FontSlot{key++, &info, nullptr, nullptr});
  disc_ = makeSoftDiscTexture(renderer_);
  SDL_RendererInfo ri{};
  software_ = SDL_GetRendererInfo(renderer_, &ri) == 0 && (ri.flags & SDL_RENDERER_SOFTWARE) != 0;
  // SDL's software renderer on a window draws straight into the window's surface, which
  // keeps its pixels between frames: changed areas alone can be sent to the screen.
  if (presents_ && software_) window_ = SDL_RenderGetWindow(renderer_);
  // SDL copies a picture into a window of another layout pixel by pixel, and into one of
  // its own layout row by row: solid parts are copied from a twin in the window's layout,
  // where that is ours without its alpha (so a twin's pixels are ours, alpha 255 and all).
  if (window_ && SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888) twinFormat_ = SDL_PIXELFORMAT_RGB888;
  blendsTinted_ = twinFormat_ && tintBlendBuilt();
  lineScratch_.reserve(16);
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::setOutput(int offsetX, int offsetY, double scale) {
  repaintAll_ = true;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  if (scale <= 0 || scale == scale_) return;
  scale_ = scale;
  settledFrames_ = 0;
  if (!drawnYet_) settleScale();
}

void SdlCanvas::settleScale() {
  rasterScale_ = scale_;
  // Rendered lines belong to the old font sizes; pictures catch up as they are drawn,
  // and the background starts again at the new size.
  textCache_.clear();
  clearTurned();
  repaintAll_ = true;
  backgroundQueued_ = false;
}

void SdlCanvas::clearTurned() {
  tintedNow_.clear();
  turned_.clear();
  turnedQueued_.clear();
  turnedUse_.clear();
  turnedBytes_ = 0;
}

const SdlCanvas::Turned* SdlCanvas::turned(SpriteSlot& s, int frame, int step) {
  const TurnedKey key{&s, frame, step};
  if (auto it = turned_.find(key); it != turned_.end()) {
    turnedUse_.splice(turnedUse_.begin(), turnedUse_, it->second.use);
    return &it->second;
  }
  const auto& info = *s.info;
  BakeJob job{&info, frame, rasterScale_, step * kTurnStep};
  if (baker_) {
    // A window does not wait for it: this time the picture is drawn as a turned quad.
    // What turns once goes on turning: every step of this picture is made at once.
    constexpr int steps = int(360 / kTurnStep);
    for (int k = 0; k < steps; ++k) {
      const int other = (step + k) % steps;
      if (turned_.count(TurnedKey{&s, frame, other}) || !turnedQueued_.insert(TurnedKey{&s, frame, other}).second)
        continue;
      job.turn = other * kTurnStep;
      baker_->add(job);
    }
    return nullptr;
  }
  return storeTurned(key, bakePicture(job));
}

const SdlCanvas::Turned* SdlCanvas::storeTurned(const TurnedKey& key, BakedPicture r) {
  const auto& info = *key.slot->info;
  Turned t;
  ++paintCounts_.turned;
  t.failed = !r.error.empty();
  if (!t.failed && r.surface) {
    t.left = r.left, t.top = r.top, t.w = r.surface->w, t.h = r.surface->h;
    t.bytes = std::size_t(t.w) * std::size_t(t.h) * 4;
    if (software_) {
      t.pixels = std::move(r.surface);
    } else {
      t.texture.reset(SDL_CreateTextureFromSurface(renderer_, r.surface.get()));
      t.failed = !t.texture;
      if (t.texture) {
        SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
      }
    }
  }
  // What cannot be turned here is drawn as a quad; say so once.
  if (t.failed)
    SDL_Log("turned picture not made: %s frame %d: %s", info.name.c_str(), key.frame,
            r.error.empty() ? SDL_GetError() : r.error.c_str());
  turnedUse_.push_front(key);
  t.use = turnedUse_.begin();
  turnedBytes_ += t.bytes;
  Turned& stored = turned_.emplace(key, std::move(t)).first->second;
  while (turnedBytes_ > kTurnedBudget && turnedUse_.size() > 1) {
    tintedNow_.clear();  // a new raster may take a freed one's address
    auto last = turned_.find(turnedUse_.back());
    turnedBytes_ -= last->second.bytes;
    turnedQueued_.erase(last->first);
    turned_.erase(last);
    turnedUse_.pop_back();
  }
  return &stored;
}

void SdlCanvas::copyTinted(const SDL_Surface* src, SDL_Color colour, const SDL_Rect& to) {
  if (!SDL_HasIntersection(&to, &clip_)) return;
  if (blendsTinted_) {
    // Straight onto the window's pixels, once SDL has drawn what lies under it.
    SDL_RenderFlush(renderer_);
    if (SDL_Surface* out = SDL_GetWindowSurface(window_)) {
      blendTinted(src, colour, out, to.x, to.y, clip_);
      return;
    }
  }
  if (SDL_Texture* tex = tinted(src, colour)) {
    const SDL_Rect whole{0, 0, src->w, src->h};
    SDL_RenderCopy(renderer_, tex, &whole, &to);
  }
}

SDL_Texture* SdlCanvas::tinted(const SDL_Surface* src, SDL_Color colour) {
  const TintKey key{src, Uint32(colour.r) << 24 | Uint32(colour.g) << 16 | Uint32(colour.b) << 8 | colour.a};
  if (auto it = tintedNow_.find(key); it != tintedNow_.end()) return it->second;
  // A texture no copy of this frame uses, large enough; else a new one.
  std::size_t pick = tintPool_.size();
  for (std::size_t i = tintUsed_; i < tintPool_.size(); ++i)
    if (tintPool_[i].w >= src->w && tintPool_[i].h >= src->h) {
      pick = i;
      break;
    }
  if (pick == tintPool_.size()) {
    if (tintPool_.size() >= kMaxTinted) return nullptr;
    // Rounded up, so that one texture serves many pictures of about its size.
    const int w = (src->w + 31) / 32 * 32, h = (src->h + 31) / 32 * 32;
    TexturePtr t(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    tintPool_.push_back({std::move(t), w, h});
  }
  std::swap(tintPool_[pick], tintPool_[tintUsed_]);
  SDL_Texture* tex = tintPool_[tintUsed_].texture.get();
  const SDL_Rect area{0, 0, src->w, src->h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, &area, &pixels, &pitch) != 0) return nullptr;
  ++tintUsed_;
  // As SDL modulates: each channel times the tint over 255, rounded down.
  Uint32 fade[256];
  for (Uint32 v = 0; v < 256; ++v) fade[v] = (v * colour.a / 255) << 24;
  const bool plainColour = colour.r == 255 && colour.g == 255 && colour.b == 255;
  for (int y = 0; y < src->h; ++y) {
    const auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + std::ptrdiff_t(y) * src->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
    if (plainColour) {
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

double SdlCanvas::preload() {
  const auto start = std::chrono::steady_clock::now();
  settleScale();
  std::vector<std::pair<SpriteSlot*, BakeJob>> jobs;
  for (auto& [name, slot] : sprites_)
    for (int f = 0; f < int(slot.frames.size()); ++f)
      if (needsPicture(slot, f)) jobs.push_back({&slot, BakeJob{slot.info, f, rasterScale_}});
  // In batches, so that at a large scale the pixels of the whole catalogue are never
  // held twice over (surfaces and textures) at once.
  const std::size_t batch = 256;
  for (std::size_t from = 0; from < jobs.size(); from += batch) {
    std::vector<BakeJob> some;
    for (std::size_t i = from; i < std::min(jobs.size(), from + batch); ++i) some.push_back(jobs[i].second);
    auto baked = PictureBaker::bakeAll(some);
    for (std::size_t i = 0; i < baked.size(); ++i) makeTexture(*jobs[from + i].first, std::move(baked[i]), true);
  }
  for (const auto& [name, slot] : fonts_) font(name, true);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SdlCanvas::preloadSome(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (auto& [name, slot] : sprites_)
    for (int f = 0; f < int(slot.frames.size()); ++f) {
      if (!needsPicture(slot, f)) continue;
      if (std::chrono::steady_clock::now() >= until) return true;
      frameTexture(slot, f);
    }
  return false;
}

bool SdlCanvas::needsPicture(const SpriteSlot& s, int frame) const {
  const Frame& f = s.frames[std::size_t(frame)];
  // A failed frame keeps what it had rather than retrying on every draw.
  return !f.failed && (!f.texture || f.scale != rasterScale_);
}

SDL_Texture* SdlCanvas::frameTexture(SpriteSlot& s, int frame) {
  if (!needsPicture(s, frame)) return s.frames[std::size_t(frame)].texture.get();
  return makeTexture(s, bakePicture(BakeJob{s.info, frame, rasterScale_}), false);
}

bool SdlCanvas::twinPays(const SolidParts& solid, int w, int h) const {
  // Only where it pays for its memory: scenery that is mostly solid.
  long long solidArea = 0;
  for (const SDL_Rect& r : solid) solidArea += (long long)r.w * r.h;
  return twinFormat_ && solidArea >= kTwinSmallest && 2 * solidArea >= (long long)w * h;
}

TexturePtr SdlCanvas::solidTwin(const BakedPicture& picture) {
  const SDL_Surface* from = picture.surface.get();
  if (!from || !twinPays(picture.solid, from->w, from->h)) return nullptr;
  TexturePtr twin(SDL_CreateTexture(renderer_, twinFormat_, SDL_TEXTUREACCESS_STATIC, from->w, from->h));
  if (!twin || SDL_UpdateTexture(twin.get(), nullptr, from->pixels, from->pitch) != 0) return nullptr;
  SDL_SetTextureBlendMode(twin.get(), SDL_BLENDMODE_NONE);
  return twin;
}

SDL_Texture* SdlCanvas::makeTexture(SpriteSlot& s, BakedPicture picture, bool throwOnError, bool withTwin) {
  const int frame = picture.job.frame;
  Frame& f = s.frames[std::size_t(frame)];
  TexturePtr texture;
  if (picture.surface && blendsTinted_) {
    // Lockable, so that blendOwn can read its pixels (on the software renderer a texture
    // is its pixels: locking copies nothing).
    const SDL_Surface* from = picture.surface.get();
    texture.reset(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, from->w, from->h));
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, from->pixels, from->pitch) != 0) texture.reset();
  } else if (picture.surface) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.surface.get()));
  }
  if (!texture) {
    const auto& paths = s.info->framePaths;
    const std::string file = frame < int(paths.size()) ? paths[std::size_t(frame)].string() : s.info->name;
    const std::string why = picture.surface ? SDL_GetError() : picture.error;
    f.failed = true;
    if (throwOnError) throw rt::AssetError("picture does not load: " + file + ": " + why);
    SDL_Log("picture does not load: %s: %s", file.c_str(), why.c_str());
    return f.texture.get();
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  f.texture = std::move(texture);
  ++paintCounts_.pictures;
  f.opaque = picture.opaque;
  f.solid = picture.solid;
  f.twin = withTwin ? solidTwin(picture) : nullptr;
  f.twinAsked = false;
  f.rowHashes = std::move(picture.rowHashes);
  f.columnHashes = std::move(picture.columnHashes);
  f.scale = picture.job.scale;
  {
    const double ux = double(s.info->width) / picture.surface->w, uy = double(s.info->height) / picture.surface->h;
    const SDL_Rect& ink = picture.ink;
    f.inkLeft = ink.x * ux, f.inkTop = ink.y * uy;
    f.inkRight = (ink.x + ink.w) * ux, f.inkBottom = (ink.y + ink.h) * uy;
  }
  f.failed = false;
  return f.texture.get();
}

void SdlCanvas::bakeMissing() {
  std::vector<std::pair<SpriteSlot*, BakeJob>> jobs;
  for (const DrawOp& op : ops_) {
    const auto* d = std::get_if<rt::SpriteDraw>(&op.draw);
    if (!d) continue;
    auto* s = static_cast<SpriteSlot*>(op.target);
    const int n = int(s->frames.size()), frame = ((d->image % n) + n) % n;
    if (!needsPicture(*s, frame)) continue;
    const bool listed =
        std::any_of(jobs.begin(), jobs.end(), [&](const auto& j) { return j.first == s && j.second.frame == frame; });
    if (!listed) jobs.push_back({s, BakeJob{s->info, frame, rasterScale_}});
  }
  if (jobs.empty()) return;
  std::vector<BakeJob> list;
  list.reserve(jobs.size());
  for (const auto& j : jobs) list.push_back(j.second);
  auto baked = list.size() == 1 ? std::vector<BakedPicture>{} : PictureBaker::bakeAll(list);
  if (list.size() == 1) baked.push_back(bakePicture(list[0]));
  for (std::size_t i = 0; i < baked.size(); ++i) makeTexture(*jobs[i].first, std::move(baked[i]), false);
}

void SdlCanvas::takeBackgroundPictures() {
  if (!baker_) return;
  // A few a frame: making a texture costs the game thread up to a millisecond.
  for (auto& picture : baker_->takeFinished(6)) {
    auto it = sprites_.find(picture.job.info->name);
    if (picture.job.turn >= 0) {
      const TurnedKey key{it == sprites_.end() ? nullptr : &it->second, picture.job.frame,
                          int(std::lround(picture.job.turn / kTurnStep))};
      if (key.slot && picture.job.scale == rasterScale_ && !turned_.count(key)) storeTurned(key, std::move(picture));
      continue;
    }
    if (it != sprites_.end() && picture.job.forTwin && picture.job.scale == rasterScale_) {
      Frame& f = it->second.frames[std::size_t(picture.job.frame)];
      if (f.texture && f.scale == rasterScale_ && !f.twin) f.twin = solidTwin(picture);
      continue;
    }
    if (it == sprites_.end() || picture.job.scale != rasterScale_ || !needsPicture(it->second, picture.job.frame))
      continue;
    // Pictures made ahead get no twin: most never show, and a twin doubles their memory.
    if (picture.surface) makeTexture(it->second, std::move(picture), false, false);
  }
}

void SdlCanvas::queueBackgroundPictures() {
  backgroundQueued_ = true;
  // Every picture's first frame (what a room opens with), and every frame of the
  // pictures up to kPrefetchFrameBytes; smallest first: they are most of what rooms and
  // panels show, and cheap to hold. The other frames of the largest are made when first
  // drawn.
  std::vector<BakeJob> jobs;
  for (auto& [name, slot] : sprites_) {
    const double bytes = double(slot.info->width) * slot.info->height * 4 * rasterScale_ * rasterScale_;
    const int frames = bytes <= double(kPrefetchFrameBytes) ? int(slot.frames.size()) : 1;
    for (int f = 0; f < frames; ++f)
      if (needsPicture(slot, f)) jobs.push_back(BakeJob{slot.info, f, rasterScale_});
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const BakeJob& a, const BakeJob& b) {
    return a.info->width * a.info->height < b.info->width * b.info->height;
  });
  if (!baker_) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    try {
      baker_ = std::make_unique<PictureBaker>(std::clamp(cores - 1, 1u, 4u));
    } catch (const std::system_error&) {
      return;  // no threads here (a web page): pictures are made when first drawn
    }
  }
  baker_->queue(std::move(jobs));
}

SdlCanvas::FontSlot* SdlCanvas::font(const std::string& name, bool throwOnError) {
  auto it = fonts_.find(name);
  if (it == fonts_.end()) return nullptr;
  FontSlot& slot = it->second;
  if (slot.font && slot.scale == rasterScale_) return &slot;
  if (slot.failed && !throwOnError) return slot.font ? &slot : nullptr;

  const int size = std::max(1, int(std::lround(slot.info->size * rasterScale_)));
  FontPtr f(TTF_OpenFont(slot.info->file.c_str(), size));
  if (!f) {
    slot.failed = true;
    if (throwOnError) throw rt::AssetError("font does not load: " + slot.info->file.string() + ": " + TTF_GetError());
    SDL_Log("font does not load: %s: %s", slot.info->file.c_str(), TTF_GetError());
    return slot.font ? &slot : nullptr;
  }
  slot.font = std::move(f);
  // Without its fallback a face still draws, showing boxes for what it lacks.
  slot.fallback.reset(slot.info->fallback.empty() ? nullptr : TTF_OpenFont(slot.info->fallback.c_str(), size));
  slot.scale = rasterScale_;
  slot.unit = double(slot.info->size) / size;
  slot.lineSkip = TTF_FontLineSkip(slot.font.get());
  slot.failed = false;
  return &slot;
}

TextCache::Line SdlCanvas::textLine(const FontSlot& f, std::string_view text) {
  // Measuring and painting must ask alike: the cache keeps the first line made for a key.
  return textCache_.get(f.font.get(), f.key, text, f.fallback.get());
}

void SdlCanvas::beginFrame(double viewX, double viewY) {
  viewX_ = viewX;
  viewY_ = viewY;
  drawnYet_ = true;
  // While a window is being dragged larger the old pictures are stretched; they are
  // rasterised again once the size holds still.
  if (rasterScale_ != scale_ && ++settledFrames_ >= kSettleFrames) settleScale();
  area_ =
      SDL_Rect{offsetX_, offsetY_, int(std::lround(kCanvasWidth * scale_)), int(std::lround(kCanvasHeight * scale_))};
  ops_.clear();
}

void SdlCanvas::fillArea() {
  if (!areaUnfilled_) return;
  areaUnfilled_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &area_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::drawAbout(SDL_Texture* tex, bool opaque, SDL_Color colour, double anchorX, double anchorY, double left,
                          double top, double w, double h, double xs, double ys, double angle, const SolidParts* solid,
                          SDL_Texture* twin) {
  const float ax = float(offsetX_ + (anchorX - viewX_) * scale_), ay = float(offsetY_ + (anchorY - viewY_) * scale_);
  if (angle == 0 && xs > 0 && ys > 0) {
    // An opaque picture drawn as it is need not be blended: SDL then copies its rows.
    const bool copies = opaque && colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    SDL_SetTextureBlendMode(tex, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(tex, colour.a);
    const SDL_FRect dst{ax + float(left * xs * scale_), ay + float(top * ys * scale_), float(w * xs * scale_),
                        float(h * ys * scale_)};
    // Where SDL puts it: each of the rectangle's numbers truncated.
    const int x0 = int(dst.x), y0 = int(dst.y), x1 = x0 + int(dst.w), y1 = y0 + int(dst.h);
    // A picture made at this very size is copied pixel for pixel: SDL would otherwise
    // stretch it by a pixel, and a stretched picture reaching past the window's edge is
    // first stretched whole into a scratch surface, at every draw.
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const bool exact = std::abs(tw - dst.w) < 1 && std::abs(th - dst.h) < 1;
    const bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    if (exact && !copies && plain && solid && !solid->empty()) {
      // Its solid parts are copied and only the rest blended: blending a fully opaque
      // pixel gives that pixel, so the same picture comes out, faster. On a canvas not
      // yet filled, black is needed only under the blended rest and beside the picture.
      partsLeft(tw, th, *solid, partsScratch_);
      const auto placed = [&](const SDL_Rect& part) { return SDL_Rect{x0 + part.x, y0 + part.y, part.w, part.h}; };
      if (areaUnfilled_) {
        areaUnfilled_ = false;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        const auto fill = [&](const SDL_Rect& r) {
          if (SDL_HasIntersection(&r, &clip_)) SDL_RenderFillRect(renderer_, &r);
        };
        const SDL_Rect& a = area_;
        const int top = std::max(a.y, y0), bottom = std::min(a.y + a.h, y0 + th);
        fill({a.x, a.y, a.w, top - a.y});                         // the canvas above the picture
        fill({a.x, bottom, a.w, a.y + a.h - bottom});             // below it
        fill({a.x, top, x0 - a.x, bottom - top});                 // left of it
        fill({x0 + tw, top, a.x + a.w - x0 - tw, bottom - top});  // right of it
        for (const SDL_Rect& part : partsScratch_) fill(placed(part));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      }
      SDL_Texture* copied = twin ? twin : tex;
      SDL_SetTextureBlendMode(copied, SDL_BLENDMODE_NONE);
      for (const SDL_Rect& part : *solid)
        if (const SDL_Rect to = placed(part); SDL_HasIntersection(&to, &clip_))
          SDL_RenderCopy(renderer_, copied, &part, &to);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      for (const SDL_Rect& part : partsScratch_)
        if (const SDL_Rect to = placed(part); SDL_HasIntersection(&to, &clip_))
          SDL_RenderCopy(renderer_, tex, &part, &to);
      return;
    }
    if (!copies || x0 > area_.x || y0 > area_.y || x1 < area_.x + area_.w || y1 < area_.y + area_.h) fillArea();
    areaUnfilled_ = false;
    if (exact) {
      if (!copies && plain && blendOwn(tex, x0, y0, tw, th)) return;
      const SDL_Rect at{x0, y0, tw, th};
      SDL_RenderCopy(renderer_, tex, nullptr, &at);
    } else {
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    }
    return;
  }
  // Turned or mirrored: a textured quad. SDL's own rotation makes a new surface per
  // draw on the software renderer, several times slower than this.
  fillArea();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  const double rad = angle * M_PI / 180, c = std::cos(rad), sn = std::sin(rad);
  // SDL 2.26's software triangles overflow, and crash, on a large turned picture (the
  // radio fever's light): such a quad is drawn as a grid of smaller ones.
  int texW = 1, texH = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
  const double side = std::max(std::abs(w * xs), std::abs(h * ys)) * scale_;
  const double safeSide = std::sqrt(kTriangleLimit / double(std::max({texW, texH, 1})));
  const int n = std::clamp(int(std::ceil(side / safeSide)), 1, 64);
  quadVertices_.clear();
  quadIndices_.clear();
  for (int row = 0; row <= n; ++row)
    for (int col = 0; col <= n; ++col) {
      const float u = float(col) / float(n), t = float(row) / float(n);
      const double px = (left + u * w) * xs * scale_, py = (top + t * h) * ys * scale_;
      // Counter-clockwise on screen, where y grows downwards.
      quadVertices_.push_back(
          SDL_Vertex{{ax + float(px * c + py * sn), ay + float(-px * sn + py * c)}, colour, {u, t}});
    }
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      const int a = row * (n + 1) + col, b = a + 1, d = a + n + 1, e = d + 1;
      quadIndices_.insert(quadIndices_.end(), {a, b, e, a, e, d});
    }
  SDL_Surface* out = !software_ ? nullptr : window_ ? SDL_GetWindowSurface(window_) : offscreen_;
  if (out && turnedQuad_.draw(renderer_, out, tex, quadVertices_, quadIndices_, colour, clip_)) return;
  SDL_RenderGeometry(renderer_, tex, quadVertices_.data(), int(quadVertices_.size()), quadIndices_.data(),
                     int(quadIndices_.size()));
}

bool SdlCanvas::blendOwn(SDL_Texture* tex, int x, int y, int w, int h) {
  int access = 0;
  if (!blendsTinted_ || SDL_QueryTexture(tex, nullptr, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  // What lies under it must be drawn first.
  SDL_RenderFlush(renderer_);
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  void* pixels = nullptr;
  int pitch = 0;
  if (!out || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  blendTinted(pixels, pitch, w, h, SDL_Color{255, 255, 255, 255}, out, x, y, clip_);
  SDL_UnlockTexture(tex);
  return true;
}

// ---- recording: each draw is kept, with where it may touch the output ----

SdlCanvas::SpriteSlot* SdlCanvas::slotFor(const rt::SpriteDraw& d) {
  // By the catalogue entry the element already holds: no name to hash.
  if (d.info)
    if (auto known = byInfo_.find(d.info); known != byInfo_.end()) return known->second;
  auto it = sprites_.find(d.sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

SDL_Rect SdlCanvas::outputBounds(double anchorX, double anchorY, double left, double top, double w, double h, double xs,
                                 double ys, double angle) const {
  const double ax = offsetX_ + (anchorX - viewX_) * scale_, ay = offsetY_ + (anchorY - viewY_) * scale_;
  // The rectangle's corners, scaled and turned counter-clockwise (y down) about the
  // anchor. Small pictures are drawn at the nearest ready step, within the margin.
  const double rad = angle * M_PI / 180, c = std::cos(rad), sn = std::sin(rad);
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (int i = 0; i < 4; ++i) {
    const double px = (left + (i & 1 ? w : 0)) * xs * scale_, py = (top + (i & 2 ? h : 0)) * ys * scale_;
    const double x = ax + px * c + py * sn, y = ay - px * sn + py * c;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  const int l = int(std::floor(x0)) - kBoundsMargin, t = int(std::floor(y0)) - kBoundsMargin;
  SDL_Rect out{l, t, int(std::ceil(x1)) + kBoundsMargin - l, int(std::ceil(y1)) + kBoundsMargin - t};
  SDL_Rect clipped{};
  // Nothing is painted beyond the canvas.
  if (!SDL_IntersectRect(&out, &area_, &clipped)) return SDL_Rect{};
  return clipped;
}

SDL_Rect SdlCanvas::boundsOf(const rt::SpriteDraw& d, const SpriteSlot& s) const {
  const auto& info = *s.info;
  const int n = int(s.frames.size()), frame = ((d.image % n) + n) % n;
  const Frame& f = s.frames[std::size_t(frame)];
  // Where the picture's pixels show, once it is made; its whole rectangle before, and
  // when stretched (SDL samples a stretched picture differently once it is cut, even
  // where it shows nothing).
  const bool own = d.xscale == 1 && d.yscale == 1 && rasterScale_ == scale_;
  if (own && f.texture && f.scale == rasterScale_)
    return outputBounds(d.x, d.y, f.inkLeft - info.originX, f.inkTop - info.originY, f.inkRight - f.inkLeft,
                        f.inkBottom - f.inkTop, d.xscale, d.yscale, d.angle);
  return outputBounds(d.x, d.y, -info.originX, -info.originY, info.width, info.height, d.xscale, d.yscale, d.angle);
}

bool SdlCanvas::frameChange(const DrawOp& before, const DrawOp& now, SDL_Rect& differs) const {
  if (!samePlacement(before, now)) return false;
  const auto* a = std::get_if<rt::SpriteDraw>(&before.draw);
  const auto* b = std::get_if<rt::SpriteDraw>(&now.draw);
  // Copied pixel for pixel, as it is: then a pixel that is the same in both frames shows
  // the same.
  if (a->image == b->image || b->angle != 0 || b->xscale != 1 || b->yscale != 1 || rasterScale_ != scale_ ||
      alphaByte(b->alpha) != 255 || b->blend != rt::kWhite)
    return false;
  const auto& s = *static_cast<const SpriteSlot*>(now.target);
  const int n = int(s.frames.size());
  const Frame& fa = s.frames[std::size_t(((a->image % n) + n) % n)];
  const Frame& fb = s.frames[std::size_t(((b->image % n) + n) % n)];
  if (!fa.texture || !fb.texture || fa.scale != rasterScale_ || fb.scale != rasterScale_ || fa.rowHashes.empty() ||
      fa.rowHashes.size() != fb.rowHashes.size() || fa.columnHashes.size() != fb.columnHashes.size())
    return false;
  const auto span = [](const std::vector<std::uint64_t>& x, const std::vector<std::uint64_t>& y) {
    int first = -1, last = -1;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (x[i] != y[i]) last = int(i), first = first < 0 ? int(i) : first;
    return std::pair{first, last};
  };
  const auto [top, bottom] = span(fa.rowHashes, fb.rowHashes);
  const auto [left, right] = span(fa.columnHashes, fb.columnHashes);
  if (top < 0 || left < 0) {
    differs = {};
    return true;
  }
  const auto& info = *s.info;
  const double ux = double(info.width) / double(fb.columnHashes.size());
  const double uy = double(info.height) / double(fb.rowHashes.size());
  differs = outputBounds(b->x, b->y, left * ux - info.originX, top * uy - info.originY, (right - left + 1) * ux,
                         (bottom - top + 1) * uy, 1, 1, 0);
  return true;
}

void SdlCanvas::sprite(const rt::SpriteDraw& d) {
  SpriteSlot* s = slotFor(d);
  if (!s || d.xscale == 0 || d.yscale == 0 || alphaByte(d.alpha) == 0) return;
  // Drawn pixel for pixel only at its own size, unturned (or from a ready turned raster).
  const bool own = d.xscale == 1 && d.yscale == 1 && rasterScale_ == scale_;
  ops_.push_back(DrawOp{d, boundsOf(d, *s), s, !own});
}

void SdlCanvas::text(const rt::TextDraw& d) {
  if (alphaByte(d.alpha) == 0 || d.text.empty() || d.xscale == 0 || d.yscale == 0) return;
  FontSlot* f = font(d.font, false);
  if (!f) return;
  // The block's size, from its lines as they will be drawn.
  double widest = 0;
  int lines = 0;
  const std::string_view all(d.text);
  for (std::size_t start = 0;; ++lines) {
    const std::size_t end = all.find_first_of("#\n", start);
    widest = std::max(widest, textLine(*f, all.substr(start, end - start)).width * f->unit);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const double blockHeight = f->lineSkip * f->unit * (lines + 1);
  const double top = d.valign == rt::VAlign::Top ? 0 : d.valign == rt::VAlign::Middle ? -blockHeight / 2 : -blockHeight;
  const double across = d.halign == rt::HAlign::Left ? 0 : d.halign == rt::HAlign::Center ? 0.5 : 1;
  // Lines are made at a whole font size and stretched to the exact one.
  ops_.push_back(DrawOp{d,
                        outputBounds(d.x, d.y, -widest * across, top, widest, blockHeight, d.xscale, d.yscale, d.angle),
                        nullptr, true});
}

void SdlCanvas::bar(const rt::BarDraw& d) {
  ops_.push_back(DrawOp{d, outputBounds(d.x, d.y, 0, 0, std::max(0.0, d.w), std::max(0.0, d.h), 1, 1, 0)});
}

void SdlCanvas::disc(const rt::DiscDraw& d) {
  if (!disc_ || alphaByte(d.alpha) == 0 || d.radius <= 0) return;
  ops_.push_back(
      DrawOp{d, outputBounds(d.x, d.y, -d.radius, -d.radius, 2 * d.radius, 2 * d.radius, 1, 1, 0), nullptr, true});
}

// ---- painting ----

void SdlCanvas::paintSprite(const rt::SpriteDraw& d, SpriteSlot& s) {
  const Uint8 alpha = alphaByte(d.alpha);
  const int n = int(s.frames.size());
  const int frame = ((d.image % n) + n) % n;
  SDL_Texture* tex = frameTexture(s, frame);
  if (!tex) return;
  const auto& info = *s.info;
  const SDL_Color colour = tint(d.blend, alpha);
  double angle = d.angle;
  // Small pictures drawn at their own size come ready turned, at the nearest step.
  if (d.xscale == 1 && d.yscale == 1 && rasterScale_ == scale_ && std::max(info.width, info.height) <= kTurnedSide) {
    constexpr int steps = int(360 / kTurnStep);
    const int step = int(((std::lround(angle / kTurnStep) % steps) + steps) % steps);
    const bool tinted = colour.a != 255 || colour.r != 255 || colour.g != 255 || colour.b != 255;
    angle = 0;
    if (step != 0 || (software_ && tinted)) {
      if (const Turned* t = turned(s, frame, step); t && !t->failed) {
        if (t->w == 0) return;
        fillArea();
        const SDL_Rect dst{int(std::lround(offsetX_ + (d.x - viewX_) * scale_)) + t->left,
                           int(std::lround(offsetY_ + (d.y - viewY_) * scale_)) + t->top, t->w, t->h};
        if (t->pixels) {
          copyTinted(t->pixels.get(), colour, dst);
        } else {
          SDL_SetTextureColorMod(t->texture.get(), colour.r, colour.g, colour.b);
          SDL_SetTextureAlphaMod(t->texture.get(), colour.a);
          SDL_RenderCopy(renderer_, t->texture.get(), nullptr, &dst);
        }
        return;
      }
      angle = step * kTurnStep;
    }
  }
  Frame& f = s.frames[std::size_t(frame)];
  if (!f.twin && !f.twinAsked && twinFormat_ && baker_ && !f.solid.empty()) {
    // Made ahead without its twin: once it shows, the twin is made in the background.
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (twinPays(f.solid, tw, th)) baker_->add(BakeJob{s.info, frame, rasterScale_, -1, true});
    f.twinAsked = true;
  }
  drawAbout(tex, f.opaque, colour, d.x, d.y, -info.originX, -info.originY, info.width, info.height, d.xscale, d.yscale,
            angle, &f.solid, f.twin.get());
}

void SdlCanvas::paintText(const rt::TextDraw& d) {
  const Uint8 alpha = alphaByte(d.alpha);
  FontSlot* f = font(d.font, false);
  if (!f) return;

  lineScratch_.clear();
  const std::string_view all(d.text);
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find_first_of("#\n", start);
    lineScratch_.push_back(textLine(*f, all.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  const double lineHeight = f->lineSkip * f->unit;
  const double blockHeight = lineHeight * double(lineScratch_.size());
  const double top = d.valign == rt::VAlign::Top ? 0 : d.valign == rt::VAlign::Middle ? -blockHeight / 2 : -blockHeight;
  const double across = d.halign == rt::HAlign::Left ? 0 : d.halign == rt::HAlign::Center ? 0.5 : 1;
  for (std::size_t i = 0; i < lineScratch_.size(); ++i) {
    const auto& line = lineScratch_[i];
    if (!line.texture) continue;
    const double w = line.width * f->unit, h = line.height * f->unit;
    // Each line is placed within the block before the block is scaled and turned.
    drawAbout(line.texture, false, tint(d.color, alpha), d.x, d.y, -w * across, top + lineHeight * double(i), w, h,
              d.xscale, d.yscale, d.angle);
  }
}

void SdlCanvas::paintBar(const rt::BarDraw& d) {
  fillArea();
  const auto rect = [&](double w, const rt::Color& c) {
    if (w <= 0 || d.h <= 0) return;
    const SDL_FRect r{float(offsetX_ + (d.x - viewX_) * scale_), float(offsetY_ + (d.y - viewY_) * scale_),
                      float(w * scale_), float(d.h * scale_)};
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderFillRectF(renderer_, &r);
  };
  rect(d.w, d.back);
  rect(d.w * std::clamp(d.value, 0.0, 100.0) / 100, d.fill);
}

void SdlCanvas::paintDisc(const rt::DiscDraw& d) {
  const Uint8 alpha = alphaByte(d.alpha);
  if (!disc_) return;
  fillArea();
  const SDL_Color c = tint(d.color, alpha);
  SDL_SetTextureColorMod(disc_.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(disc_.get(), c.a);
  const SDL_FRect r{float(offsetX_ + (d.x - viewX_ - d.radius) * scale_),
                    float(offsetY_ + (d.y - viewY_ - d.radius) * scale_), float(2 * d.radius * scale_),
                    float(2 * d.radius * scale_)};
  SDL_RenderCopyF(renderer_, disc_.get(), nullptr, &r);
}

bool SdlCanvas::firstCoversArea() {
  if (ops_.empty()) return false;
  const auto* d = std::get_if<rt::SpriteDraw>(&ops_.front().draw);
  if (!d || d->angle != 0 || d->xscale <= 0 || d->yscale <= 0 || alphaByte(d->alpha) != 255 || d->blend != rt::kWhite)
    return false;
  const auto* s = static_cast<const SpriteSlot*>(ops_.front().target);
  const int n = int(s->frames.size()), frame = ((d->image % n) + n) % n;
  const Frame& f = s->frames[std::size_t(frame)];
  if (!f.texture || !f.opaque) return false;
  // As drawAbout places it.
  const auto& info = *s->info;
  const float ax = float(offsetX_ + (d->x - viewX_) * scale_), ay = float(offsetY_ + (d->y - viewY_) * scale_);
  const float x = ax + float(-info.originX * d->xscale * scale_), y = ay + float(-info.originY * d->yscale * scale_);
  const int x0 = int(x), y0 = int(y), x1 = x0 + int(float(info.width * d->xscale * scale_)),
            y1 = y0 + int(float(info.height * d->yscale * scale_));
  return x0 <= area_.x && y0 <= area_.y && x1 >= area_.x + area_.w && y1 >= area_.y + area_.h;
}

void SdlCanvas::paint(const SDL_Rect* clip) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_RenderSetClipRect(renderer_, clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
  // A whole-output fill costs as much as a full-screen picture on the software
  // renderer: when the canvas covers the output (offscreen), there are no bars to paint.
  const SDL_Rect output{0, 0, outW, outH};
  SDL_Rect inside{};
  const SDL_Rect& reach = clip ? *clip : output;
  if (!SDL_IntersectRect(&reach, &area_, &inside) || !SDL_RectEquals(&inside, &reach)) {
    if (clip)
      SDL_RenderFillRect(renderer_, clip);
    else
      SDL_RenderClear(renderer_);
  }
  if (inside.w > 0 && inside.h > 0) {
    // Pictures reaching past the canvas must not spill into the bars.
    SDL_RenderSetClipRect(renderer_, &inside);
    clip_ = inside;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The canvas is filled with black only if the first thing drawn does not hide all
    // of it (the rooms' opaque backdrops do).
    areaUnfilled_ = true;
    for (const DrawOp& op : ops_) {
      if (clip && !SDL_HasIntersection(&op.bounds, clip)) continue;
      if (const auto* d = std::get_if<rt::SpriteDraw>(&op.draw))
        paintSprite(*d, *static_cast<SpriteSlot*>(op.target));
      else if (const auto* t = std::get_if<rt::TextDraw>(&op.draw))
        paintText(*t);
      else if (const auto* b = std::get_if<rt::BarDraw>(&op.draw))
        paintBar(*b);
      else
        paintDisc(std::get<rt::DiscDraw>(op.draw));
    }
    fillArea();
  }
  SDL_RenderSetClipRect(renderer_, clip);
  if (overlay_ && (!clip || SDL_HasIntersection(clip, &overlayArea_))) overlay_(renderer_, outW, outH);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::endFrame() {
  takeBackgroundPictures();
  bakeMissing();
  const bool covers = firstCoversArea();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const OverlayState overlayNow = overlayLook_ ? overlayLook_(outW, outH) : OverlayState{};
  const std::uint64_t overlay = overlayNow.look;
  overlayArea_ = overlayNow.area;
  // Beyond this share of the output, one whole paint is cheaper than the parts.
  constexpr double kMostOfIt = 0.6;
  Damage damage;
  bool whole = !presents_ || repaintAll_ || viewX_ != paintedViewX_ || viewY_ != paintedViewY_ ||
               covers != paintedCovers_ || overlay != paintedOverlay_;
  if (!whole) {
    damage = damageBetween(painted_, ops_, 8, [this](const DrawOp& before, const DrawOp& now, SDL_Rect& differs) {
      return frameChange(before, now, differs);
    });
    if (!damage.everything && !damage.rects.empty()) keepStretchedWhole(damage, ops_);
    long long damaged = 0;
    for (const SDL_Rect& r : damage.rects) damaged += (long long)r.w * r.h;
    whole = damage.everything || (!damage.rects.empty() && !window_) ||
            double(damaged) > kMostOfIt * double(area_.w) * double(area_.h);
  }
  // A software renderer draws straight into the window's surface: flushed, it holds the frame.
  const auto sendAreas = [this](const SDL_Rect* rects, int n) {
    SDL_RenderFlush(renderer_);
    if (!present_)
      SDL_UpdateWindowSurfaceRects(window_, rects, n);
    else if (SDL_Surface* out = SDL_GetWindowSurface(window_))
      present_(out, rects, n);
  };
  if (whole) {
    paint(nullptr);
    const SDL_Rect output{0, 0, outW, outH};
    if (presents_ && window_ && present_)
      sendAreas(&output, 1);
    else if (presents_)
      SDL_RenderPresent(renderer_);
    else
      SDL_RenderFlush(renderer_);
    ++paintCounts_.whole;
  } else if (!damage.rects.empty()) {
    for (const SDL_Rect& r : damage.rects) paint(&r);
    sendAreas(damage.rects.data(), int(damage.rects.size()));
    ++paintCounts_.partial;
  } else {
    ++paintCounts_.skipped;  // the screen already shows this frame
  }
  repaintAll_ = false;
  paintedViewX_ = viewX_;
  paintedViewY_ = viewY_;
  paintedCovers_ = covers;
  paintedOverlay_ = overlay;
  std::swap(painted_, ops_);
  tintedNow_.clear();
  tintUsed_ = 0;
  if (presents_ && !backgroundQueued_) queueBackgroundPictures();
}

}  // namespace platform
