#include "platform/sdl/SdlCanvas.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/sdl/TintBlend.h"

namespace platform {
namespace {

RenderTarget targetOf(SDL_Renderer* renderer, bool presents) {
  RenderTarget t;
  t.renderer = renderer;
  t.presents = presents;
  SDL_RendererInfo ri{};
  t.software = SDL_GetRendererInfo(renderer, &ri) == 0 && (ri.flags & SDL_RENDERER_SOFTWARE) != 0;
  // SDL's software renderer on a window draws straight into the window's surface, which
  // keeps its pixels between frames: changed areas alone can be sent to the screen.
  if (presents && t.software) t.window = SDL_RenderGetWindow(renderer);
  // SDL copies a picture into a window of another layout pixel by pixel, and into one of
  // its own layout row by row: solid parts are copied from a twin in the window's layout,
  // where that is ours without its alpha (so a twin's pixels are ours, alpha 255 and all).
  if (t.window && SDL_GetWindowPixelFormat(t.window) == SDL_PIXELFORMAT_RGB888) t.twinFormat = SDL_PIXELFORMAT_RGB888;
  t.blendsTinted = t.twinFormat && tintBlendBuilt();
  return t;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const rt::AssetCatalog& assets, bool presents)
    : target_(targetOf(renderer, presents)),
      store_(target_, assets),
      turned_(target_, store_),
      painter_(target_, view_, store_, turned_) {}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::setOutput(int offsetX, int offsetY, double scale) {
  repaintAll_ = true;
  view_.offsetX = offsetX;
  view_.offsetY = offsetY;
  if (scale <= 0 || scale == view_.scale) return;
  view_.scale = scale;
  settledFrames_ = 0;
  if (!drawnYet_) settleScale();
}

void SdlCanvas::settleScale() {
  // Pictures catch up as they are drawn, and the background starts again at the new size.
  store_.setRasterScale(view_.scale);
  turned_.clear();
  repaintAll_ = true;
}

double SdlCanvas::preload() {
  const auto start = std::chrono::steady_clock::now();
  settleScale();
  store_.preload();
  // The lines of texts drawn already this frame were made at the old scale.
  lines_.clear();
  for (DrawOp& op : ops_) {
    const auto* t = std::get_if<rt::TextDraw>(&op.draw);
    if (!t) continue;
    const FontSlot* f = store_.font(t->font, false);
    op.text = f ? layOut(*t, *f) : TextLayout{};
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SdlCanvas::preloadSome(double seconds) {
  // The pieces' turns first: they fly at the first tap.
  const auto start = std::chrono::steady_clock::now();
  if (turned_.makeSome(store_.slotsThatTurn(), seconds)) return true;
  return store_.preloadSome(seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void SdlCanvas::takeBackgroundPictures() {
  PictureBaker* baker = store_.baker();
  if (!baker) return;
  // A few a frame: making a texture costs the game thread up to a millisecond.
  for (auto& picture : baker->takeFinished(6)) {
    if (!picture.job.turns) {
      store_.takeBaked(std::move(picture));
    } else if (SpriteSlot* s = store_.slotNamed(picture.job.info->name)) {
      turned_.takeBaked(*s, std::move(picture));
    }
  }
}

// ---- recording: each draw is kept, with where it may touch the output ----

SDL_Rect SdlCanvas::boundsOf(const rt::SpriteDraw& d, const SpriteSlot& s) const {
  const auto& info = *s.info;
  const PictureFrame& f = s.frames[std::size_t(s.frameOf(d.image))];
  // Where the picture's pixels show, once it is made; its whole rectangle before, and
  // when stretched (SDL samples a stretched picture differently once it is cut, even
  // where it shows nothing).
  if (ownSize(d.xscale, d.yscale) && f.texture && f.scale == store_.rasterScale())
    return view_.bounds(Placement{d.x, d.y, f.inkLeft - info.originX, f.inkTop - info.originY, f.inkRight - f.inkLeft,
                                  f.inkBottom - f.inkTop, d.xscale, d.yscale, d.angle});
  return view_.bounds(Placement{d.x, d.y, -info.originX, -info.originY, double(info.width), double(info.height),
                                d.xscale, d.yscale, d.angle});
}

bool SdlCanvas::frameChange(const DrawOp& before, const DrawOp& now, SDL_Rect& differs) const {
  if (before.stretched || now.stretched || !samePlacement(before, now)) return false;
  const auto* a = std::get_if<rt::SpriteDraw>(&before.draw);
  const auto* b = std::get_if<rt::SpriteDraw>(&now.draw);
  // Copied pixel for pixel, as it is: then a pixel that is the same in both frames shows
  // the same.
  const double rasterScale = store_.rasterScale();
  if (a->image == b->image || b->angle != 0 || !ownSize(b->xscale, b->yscale) || alphaByte(b->alpha) != 255 ||
      b->blend != rt::kWhite)
    return false;
  const auto& s = *static_cast<const SpriteSlot*>(now.target);
  const PictureFrame& fa = s.frames[std::size_t(s.frameOf(a->image))];
  const PictureFrame& fb = s.frames[std::size_t(s.frameOf(b->image))];
  if (!fa.texture || !fb.texture || fa.scale != rasterScale || fb.scale != rasterScale || fa.rowHashes.empty() ||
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
  differs = view_.bounds(Placement{b->x, b->y, left * ux - info.originX, top * uy - info.originY,
                                   (right - left + 1) * ux, (bottom - top + 1) * uy});
  return true;
}

void SdlCanvas::placeAsPainted() {
  for (DrawOp& op : ops_) {
    const auto* d = std::get_if<rt::SpriteDraw>(&op.draw);
    if (!d || !op.target || op.stretched) continue;
    const auto& s = *static_cast<const SpriteSlot*>(op.target);
    const auto& info = *s.info;
    const int frame = s.frameOf(d->image);
    double angle = d->angle;
    // As the painter draws it: a small picture from its ready turned raster, or at its step.
    if (TurnedPictures::keepsTurned(info)) {
      const int step = TurnedPictures::stepOf(d->angle);
      angle = 0;
      if (TurnedPictures::fromTurned(step, target_.software, tint(d->blend, alphaByte(d->alpha)))) {
        if (const auto* t = turned_.ready(s, frame, step)) {
          // Where the painter puts the raster: its turned corners' box is up to half as wide again.
          const SDL_Rect at{int(std::lround(view_.outX(d->x))) + t->left, int(std::lround(view_.outY(d->y))) + t->top,
                            t->w, t->h};
          if (t->w == 0 || !SDL_IntersectRect(&at, &view_.area, &op.bounds)) op.bounds = {};
          op.fromTurned = true;
          continue;
        }
        angle = step * TurnedPictures::kTurnStep;
      }
    }
    const PictureFrame& f = s.frames[std::size_t(frame)];
    int tw = 0, th = 0;
    if (angle != 0 || !f.texture || SDL_QueryTexture(f.texture.get(), nullptr, nullptr, &tw, &th) != 0 ||
        copiedAsMade(tw, th, float(info.width * view_.scale), float(info.height * view_.scale)))
      continue;
    op.stretched = true;
    op.bounds = view_.bounds(Placement{d->x, d->y, -info.originX, -info.originY, double(info.width),
                                       double(info.height), d->xscale, d->yscale, d->angle});
  }
}

void SdlCanvas::hides(const DrawOp& op, std::vector<SDL_Rect>& parts) const {
  const auto* d = std::get_if<rt::SpriteDraw>(&op.draw);
  if (!d || !op.target || op.stretched || d->angle != 0 || !ownSize(d->xscale, d->yscale) ||
      alphaByte(d->alpha) != 255 || d->blend != rt::kWhite)
    return;
  const auto& s = *static_cast<const SpriteSlot*>(op.target);
  const PictureFrame& f = s.frames[std::size_t(s.frameOf(d->image))];
  if (!f.texture || f.scale != store_.rasterScale() || (!f.opaque && f.solid.empty())) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(f.texture.get(), nullptr, nullptr, &tw, &th);
  // Placed as the painter places a picture drawn pixel for pixel: where it is opaque its own
  // pixels replace what is under them, and its solid parts are copied, not blended.
  const auto& info = *s.info;
  const float ax = float(view_.outX(d->x)), ay = float(view_.outY(d->y));
  const int x0 = int(ax + float(-info.originX * view_.scale)), y0 = int(ay + float(-info.originY * view_.scale));
  // A pixel in from each edge, so that rounding never leaves a changed pixel uncovered.
  const auto add = [&](const SDL_Rect& part) {
    if (part.w > 2 && part.h > 2) parts.push_back({x0 + part.x + 1, y0 + part.y + 1, part.w - 2, part.h - 2});
  };
  if (f.opaque) {
    add(SDL_Rect{0, 0, tw, th});
    return;
  }
  for (const SDL_Rect& part : f.solid) add(part);
}

void SdlCanvas::await(std::filesystem::path file) {
  if (!file.empty() && std::find(awaited_.begin(), awaited_.end(), file) == awaited_.end())
    awaited_.push_back(std::move(file));
}

void SdlCanvas::sprite(const rt::SpriteDraw& d) {
  SpriteSlot* s = store_.slotFor(d);
  if (!s || d.xscale == 0 || d.yscale == 0 || alphaByte(d.alpha) == 0) return;
  if (const int frame = s->frameOf(d.image); !s->frames[std::size_t(frame)].texture) await(store_.awaited(*s, frame));
  // Drawn pixel for pixel only at its own size, unturned (or from a ready turned raster).
  ops_.push_back(DrawOp{d, boundsOf(d, *s), s, !ownSize(d.xscale, d.yscale)});
}

TextLayout SdlCanvas::layOut(const rt::TextDraw& d, const FontSlot& f) {
  TextLayout t;
  t.first = std::uint32_t(lines_.size());
  const std::string_view all(d.text);
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find_first_of("#\n", start);
    lines_.push_back(store_.textLine(f, all.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  t.count = std::uint32_t(lines_.size()) - t.first;
  t.unit = f.unit;
  t.lineHeight = f.lineSkip * f.unit;
  const double blockHeight = t.lineHeight * double(t.count);
  t.top = d.valign == rt::VAlign::Top ? 0 : d.valign == rt::VAlign::Middle ? -blockHeight / 2 : -blockHeight;
  t.across = d.halign == rt::HAlign::Left ? 0 : d.halign == rt::HAlign::Center ? 0.5 : 1;
  return t;
}

void SdlCanvas::text(const rt::TextDraw& d) {
  if (alphaByte(d.alpha) == 0 || d.text.empty() || d.xscale == 0 || d.yscale == 0) return;
  FontSlot* f = store_.font(d.font, false);
  if (!f) {
    for (auto& file : store_.awaitedFont(d.font)) await(std::move(file));
    return;
  }
  const TextLayout t = layOut(d, *f);
  double widest = 0;
  for (std::uint32_t i = 0; i < t.count; ++i) widest = std::max(widest, lines_[t.first + i].width * t.unit);
  const double blockHeight = t.lineHeight * double(t.count);
  // Lines are made at a whole font size and stretched to the exact one.
  ops_.push_back(DrawOp{
      d, view_.bounds(Placement{d.x, d.y, -widest * t.across, t.top, widest, blockHeight, d.xscale, d.yscale, d.angle}),
      nullptr, true, t});
}

void SdlCanvas::bar(const rt::BarDraw& d) {
  ops_.push_back(DrawOp{d, view_.bounds(Placement{d.x, d.y, 0, 0, std::max(0.0, d.w), std::max(0.0, d.h)})});
}

void SdlCanvas::disc(const rt::DiscDraw& d) {
  if (!painter_.drawsDiscs() || alphaByte(d.alpha) == 0 || d.radius <= 0) return;
  ops_.push_back(
      DrawOp{d, view_.bounds(Placement{d.x, d.y, -d.radius, -d.radius, 2 * d.radius, 2 * d.radius}), nullptr, true});
}

bool SdlCanvas::firstCoversArea() {
  if (ops_.empty()) return false;
  const auto* d = std::get_if<rt::SpriteDraw>(&ops_.front().draw);
  if (!d || d->angle != 0 || d->xscale <= 0 || d->yscale <= 0 || alphaByte(d->alpha) != 255 || d->blend != rt::kWhite)
    return false;
  const auto* s = static_cast<const SpriteSlot*>(ops_.front().target);
  const PictureFrame& f = s->frames[std::size_t(s->frameOf(d->image))];
  if (!f.texture || !f.opaque) return false;
  // As the painter places it.
  const auto& info = *s->info;
  const double scale = view_.scale;
  const SDL_Rect& area = view_.area;
  const float ax = float(view_.outX(d->x)), ay = float(view_.outY(d->y));
  const float x = ax + float(-info.originX * d->xscale * scale), y = ay + float(-info.originY * d->yscale * scale);
  const int x0 = int(x), y0 = int(y), x1 = x0 + int(float(info.width * d->xscale * scale)),
            y1 = y0 + int(float(info.height * d->yscale * scale));
  return x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h;
}

void SdlCanvas::beginFrame(double viewX, double viewY) {
  view_.viewX = viewX;
  view_.viewY = viewY;
  drawnYet_ = true;
  // While a window is being dragged larger the old pictures are stretched; they are
  // rasterised again once the size holds still.
  if (store_.rasterScale() != view_.scale && ++settledFrames_ >= kSettleFrames) settleScale();
  view_.area = SDL_Rect{view_.offsetX, view_.offsetY, int(std::lround(kCanvasWidth * view_.scale)),
                        int(std::lround(kCanvasHeight * view_.scale))};
  ops_.clear();
  lines_.clear();
  awaited_.clear();
  store_.newFrame();
}

// ---- painting and presenting ----

void SdlCanvas::paint(const SDL_Rect* clip) {
  painter_.paint(ops_, lines_, clip);
  SDL_Renderer* renderer = target_.renderer;
  if (overlay_ && (!clip || SDL_HasIntersection(clip, &overlayArea_))) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    overlay_(renderer, outW, outH);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlCanvas::endFrame() {
  SDL_Renderer* renderer = target_.renderer;
  SDL_Window* window = target_.window;
  const bool presents = target_.presents;
  if (!awaited_.empty()) {
    // Not shown, so never half drawn: the frame once its files are in is painted whole.
    repaintAll_ = true;
    return;
  }
  takeBackgroundPictures();
  store_.bakeMissing(ops_);
  placeAsPainted();
  const bool covers = firstCoversArea();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  const OverlayState overlayNow = overlayLook_ ? overlayLook_(outW, outH) : OverlayState{};
  const std::uint64_t overlay = overlayNow.look;
  overlayArea_ = overlayNow.area;
  // Beyond this share of the output, one whole paint is cheaper than the parts.
  constexpr double kMostOfIt = 0.6;
  Damage damage;
  bool whole = !presents || repaintAll_ || view_.viewX != paintedViewX_ || view_.viewY != paintedViewY_ ||
               covers != paintedCovers_ || overlay != paintedOverlay_;
  if (!whole) {
    damage = damageBetween(
        painted_, ops_, 8,
        [this](const DrawOp& before, const DrawOp& now, SDL_Rect& differs) {
          return frameChange(before, now, differs);
        },
        [this](const DrawOp& op, std::vector<SDL_Rect>& parts) { hides(op, parts); });
    if (!damage.everything && !damage.rects.empty()) keepStretchedWhole(damage, ops_);
    long long damaged = 0;
    for (const SDL_Rect& r : damage.rects) damaged += (long long)r.w * r.h;
    whole = damage.everything || (!damage.rects.empty() && !window) ||
            double(damaged) > kMostOfIt * double(view_.area.w) * double(view_.area.h);
  }
  // A software renderer draws straight into the window's surface: flushed, it holds the frame.
  const auto sendAreas = [&](const SDL_Rect* rects, int n) {
    SDL_RenderFlush(renderer);
    if (!present_)
      SDL_UpdateWindowSurfaceRects(window, rects, n);
    else if (SDL_Surface* out = SDL_GetWindowSurface(window))
      present_(out, rects, n);
  };
  if (whole) {
    paint(nullptr);
    const SDL_Rect output{0, 0, outW, outH};
    if (presents && window && present_)
      sendAreas(&output, 1);
    else if (presents)
      SDL_RenderPresent(renderer);
    else
      SDL_RenderFlush(renderer);
    ++paintCounts_.whole;
  } else if (!damage.rects.empty()) {
    for (const SDL_Rect& r : damage.rects) paint(&r);
    sendAreas(damage.rects.data(), int(damage.rects.size()));
    ++paintCounts_.partial;
  } else {
    ++paintCounts_.skipped;  // the screen already shows this frame
  }
  repaintAll_ = false;
  paintedViewX_ = view_.viewX;
  paintedViewY_ = view_.viewY;
  paintedCovers_ = covers;
  paintedOverlay_ = overlay;
  std::swap(painted_, ops_);
  turned_.endFrame();
  if (presents && !store_.backgroundQueued()) {
    store_.queueBackground();
    turned_.makeAhead(store_.slotsThatTurn());
  }
}

}  // namespace platform
