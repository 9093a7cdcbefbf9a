#include "platform/sdl/SdlCanvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/sdl/Shapes.h"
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

// Whether every pixel of an ARGB8888 surface is fully opaque.
bool isOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

SurfacePtr rasteriseSvg(const std::filesystem::path& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const rt::AssetCatalog& assets, bool presents)
    : renderer_(renderer), assets_(assets), presents_(presents), textCache_(renderer) {
  for (const auto& [name, info] : assets_.sprites())
    sprites_.emplace(name, SpriteSlot{&info, std::vector<Frame>(std::size_t(std::max(1, info.frames)))});
  int key = 0;
  for (const auto& [name, info] : assets_.fonts()) fonts_.emplace(name, FontSlot{key++, &info, nullptr, nullptr});
  disc_ = makeSoftDiscTexture(renderer_);
  SDL_RendererInfo ri{};
  software_ = SDL_GetRendererInfo(renderer_, &ri) == 0 && (ri.flags & SDL_RENDERER_SOFTWARE) != 0;
  lineScratch_.reserve(16);
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::setOutput(int offsetX, int offsetY, double scale) {
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  if (scale <= 0 || scale == scale_) return;
  scale_ = scale;
  settledFrames_ = 0;
  if (!drawnYet_) settleScale();
}

void SdlCanvas::settleScale() {
  rasterScale_ = scale_;
  // Rendered lines belong to the old font sizes; pictures catch up as they are drawn.
  textCache_.clear();
  clearTurned();
}

void SdlCanvas::clearTurned() {
  turned_.clear();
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
  Turned t;
  TurnedRaster r;
  t.failed = frame >= int(info.framePaths.size()) ||
             !rasteriseTurned(info.framePaths[std::size_t(frame)], info.width, info.height, info.originX, info.originY,
                              rasterScale_, step * kTurnStep, r);
  if (!t.failed && r.pixels) {
    t.left = r.left, t.top = r.top, t.w = r.pixels->w, t.h = r.pixels->h;
    t.bytes = std::size_t(t.w) * std::size_t(t.h) * 4;
    if (software_) {
      t.pixels = std::move(r.pixels);
    } else {
      t.texture.reset(SDL_CreateTextureFromSurface(renderer_, r.pixels.get()));
      t.failed = !t.texture;
      if (t.texture) {
        SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
      }
    }
  }
  // What cannot be turned here is drawn as a quad; say so once.
  if (t.failed) SDL_Log("turned picture not made: %s frame %d: %s", info.name.c_str(), frame, SDL_GetError());
  turnedUse_.push_front(key);
  t.use = turnedUse_.begin();
  turnedBytes_ += t.bytes;
  Turned& stored = turned_.emplace(key, std::move(t)).first->second;
  while (turnedBytes_ > kTurnedBudget && turnedUse_.size() > 1) {
    auto last = turned_.find(turnedUse_.back());
    turnedBytes_ -= last->second.bytes;
    turned_.erase(last);
    turnedUse_.pop_back();
  }
  return &stored;
}

void SdlCanvas::copyTinted(const SDL_Surface* src, SDL_Color colour, const SDL_Rect& dst) {
  if (!scratch_ || scratchW_ < src->w || scratchH_ < src->h) {
    scratchW_ = std::max(scratchW_, src->w);
    scratchH_ = std::max(scratchH_, src->h);
    scratch_.reset(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_));
    if (!scratch_) return;
    SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect area{0, 0, src->w, src->h};
  void* pixels = nullptr;
  int pitch = 0;
  // Locking waits for the drawing still queued from the scratch texture.
  if (SDL_LockTexture(scratch_.get(), &area, &pixels, &pitch) != 0) return;
  // As SDL modulates: each channel times the tint over 255, rounded down.
  Uint32 fade[256];
  for (Uint32 v = 0; v < 256; ++v) fade[v] = (v * colour.a / 255) << 24;
  const bool plainColour = colour.r == 255 && colour.g == 255 && colour.b == 255;
  for (int y = 0; y < src->h; ++y) {
    const auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + std::ptrdiff_t(y) * src->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
    if (plainColour) {
      for (int x = 0; x < src->w; ++x) to[x] = (from[x] & 0x00ffffffu) | fade[from[x] >> 24];
    } else {
      const Uint32 mr = colour.r, mg = colour.g, mb = colour.b;
      for (int x = 0; x < src->w; ++x) {
        const Uint32 p = from[x];
        to[x] = fade[p >> 24] | ((p >> 16 & 255) * mr / 255) << 16 | ((p >> 8 & 255) * mg / 255) << 8 |
                (p & 255) * mb / 255;
      }
    }
  }
  SDL_UnlockTexture(scratch_.get());
  SDL_RenderCopy(renderer_, scratch_.get(), &area, &dst);
}

double SdlCanvas::preload() {
  const auto start = std::chrono::steady_clock::now();
  settleScale();

  // Rasterising is most of the start-up time and needs no renderer: it runs on every
  // core; the textures are then made here, where the renderer lives.
  struct Job {
    SpriteSlot* slot;
    int frame;
    SurfacePtr surface;
    std::string error;  // SDL's reason, taken on the thread that failed
  };
  std::vector<Job> jobs;
  for (auto& [name, slot] : sprites_)
    for (int f = 0; f < int(slot.frames.size()); ++f)
      if (!slot.frames[std::size_t(f)].texture || slot.frames[std::size_t(f)].scale != rasterScale_)
        jobs.push_back({&slot, f, nullptr, {}});
  // In batches, so that at a large scale the pixels of the whole catalogue are never
  // held twice over (surfaces and textures) at once.
  const unsigned threads = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 16);
  const std::size_t batch = std::size_t(threads) * 16;
  for (std::size_t from = 0; from < jobs.size(); from += batch) {
    const std::size_t to = std::min(jobs.size(), from + batch);
    std::atomic<std::size_t> next{from};
    const auto work = [&] {
      for (std::size_t i; (i = next++) < to;) {
        jobs[i].surface = rasterise(*jobs[i].slot, jobs[i].frame);
        if (!jobs[i].surface) jobs[i].error = SDL_GetError();
      }
    };
    std::vector<std::thread> helpers;
    try {
      for (unsigned t = 1; t < threads && from + t < to; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // No threads to be had (a web page without them): the helpers started do the rest.
    }
    work();
    for (auto& h : helpers) h.join();
    for (std::size_t i = from; i < to; ++i) {
      if (!jobs[i].surface) SDL_SetError("%s", jobs[i].error.c_str());
      makeTexture(*jobs[i].slot, jobs[i].frame, std::move(jobs[i].surface), true);
    }
  }
  for (const auto& [name, slot] : fonts_) font(name, true);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SdlCanvas::preloadSome(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (auto& [name, slot] : sprites_)
    for (int f = 0; f < int(slot.frames.size()); ++f) {
      const Frame& made = slot.frames[std::size_t(f)];
      if ((made.texture && made.scale == rasterScale_) || made.failed) continue;
      if (std::chrono::steady_clock::now() >= until) return true;
      frameTexture(slot, f);
    }
  return false;
}

SurfacePtr SdlCanvas::rasterise(const SpriteSlot& s, int frame) const {
  const auto& info = *s.info;
  if (frame >= int(info.framePaths.size())) {
    SDL_SetError("no file for frame %d", frame);
    return nullptr;
  }
  const int w = std::max(1, int(std::lround(info.width * rasterScale_)));
  const int h = std::max(1, int(std::lround(info.height * rasterScale_)));
  return rasteriseSvg(info.framePaths[std::size_t(frame)], w, h);
}

SDL_Texture* SdlCanvas::frameTexture(SpriteSlot& s, int frame) {
  Frame& f = s.frames[std::size_t(frame)];
  // A failed frame keeps what it had rather than retrying on every draw.
  if ((f.texture && f.scale == rasterScale_) || f.failed) return f.texture.get();
  return makeTexture(s, frame, rasterise(s, frame), false);
}

SDL_Texture* SdlCanvas::makeTexture(SpriteSlot& s, int frame, SurfacePtr surface, bool throwOnError) {
  Frame& f = s.frames[std::size_t(frame)];
  // In the output's own layout, so SDL's software blits need no per-pixel conversion.
  if (surface && surface->format->format != kPixelFormat)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), kPixelFormat, 0));
  TexturePtr texture = surface ? TexturePtr(SDL_CreateTextureFromSurface(renderer_, surface.get())) : nullptr;
  if (!texture) {
    const auto& paths = s.info->framePaths;
    const std::string file = frame < int(paths.size()) ? paths[std::size_t(frame)].string() : s.info->name;
    const std::string why = SDL_GetError();
    f.failed = true;
    if (throwOnError) throw rt::AssetError("picture does not load: " + file + ": " + why);
    SDL_Log("picture does not load: %s: %s", file.c_str(), why.c_str());
    return f.texture.get();
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  f.texture = std::move(texture);
  f.opaque = isOpaque(surface.get());
  f.scale = rasterScale_;
  f.failed = false;
  return f.texture.get();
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

void SdlCanvas::beginFrame(double viewX, double viewY) {
  viewX_ = viewX;
  viewY_ = viewY;
  drawnYet_ = true;
  // While a window is being dragged larger the old pictures are stretched; they are
  // rasterised again once the size holds still.
  if (rasterScale_ != scale_ && ++settledFrames_ >= kSettleFrames) settleScale();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect area{offsetX_, offsetY_, int(std::lround(kCanvasWidth * scale_)),
                      int(std::lround(kCanvasHeight * scale_))};
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // A whole-output fill costs as much as a full-screen picture on the software
  // renderer: when the canvas covers the output (offscreen), there are no bars to paint.
  if (area.x > 0 || area.y > 0 || area.x + area.w < outW || area.y + area.h < outH) {
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    SDL_RenderClear(renderer_);
  }
  area_ = area;
  // The canvas is filled with black only if the first thing drawn does not hide all of it
  // (the rooms' opaque backdrops do).
  areaUnfilled_ = true;
  // Pictures reaching past the canvas must not spill into the bars.
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
                          double top, double w, double h, double xs, double ys, double angle) {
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
    if (!copies || x0 > area_.x || y0 > area_.y || x1 < area_.x + area_.w || y1 < area_.y + area_.h) fillArea();
    areaUnfilled_ = false;
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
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
  SDL_RenderGeometry(renderer_, tex, quadVertices_.data(), int(quadVertices_.size()), quadIndices_.data(),
                     int(quadIndices_.size()));
}

void SdlCanvas::sprite(const rt::SpriteDraw& d) {
  auto it = sprites_.find(d.sprite);
  if (it == sprites_.end() || d.xscale == 0 || d.yscale == 0) return;
  const Uint8 alpha = alphaByte(d.alpha);
  if (alpha == 0) return;
  SpriteSlot& s = it->second;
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
  drawAbout(tex, s.frames[std::size_t(frame)].opaque, colour, d.x, d.y, -info.originX, -info.originY, info.width,
            info.height, d.xscale, d.yscale, angle);
}

void SdlCanvas::text(const rt::TextDraw& d) {
  const Uint8 alpha = alphaByte(d.alpha);
  if (alpha == 0 || d.text.empty() || d.xscale == 0 || d.yscale == 0) return;
  FontSlot* f = font(d.font, false);
  if (!f) return;

  lineScratch_.clear();
  const std::string_view all(d.text);
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find_first_of("#\n", start);
    lineScratch_.push_back(textCache_.get(f->font.get(), f->key, all.substr(start, end - start), f->fallback.get()));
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

void SdlCanvas::bar(const rt::BarDraw& d) {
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

void SdlCanvas::disc(const rt::DiscDraw& d) {
  const Uint8 alpha = alphaByte(d.alpha);
  if (!disc_ || alpha == 0 || d.radius <= 0) return;
  fillArea();
  const SDL_Color c = tint(d.color, alpha);
  SDL_SetTextureColorMod(disc_.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(disc_.get(), c.a);
  const SDL_FRect r{float(offsetX_ + (d.x - viewX_ - d.radius) * scale_),
                    float(offsetY_ + (d.y - viewY_ - d.radius) * scale_), float(2 * d.radius * scale_),
                    float(2 * d.radius * scale_)};
  SDL_RenderCopyF(renderer_, disc_.get(), nullptr, &r);
}

void SdlCanvas::endFrame() {
  fillArea();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (overlay_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    overlay_(renderer_, w, h);
  }
  if (presents_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

}  // namespace platform
