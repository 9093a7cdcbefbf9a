#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Shapes.h"
#include "platform/sdl/TintBlend.h"

namespace platform {
namespace {

// The bars around the canvas: a dark, warm brown rather than black.
constexpr SDL_Color kLetterbox{28, 20, 16, 255};

}  // namespace

SdlPainter::SdlPainter(const RenderTarget& target, const OutputView& view, PictureStore& store, TurnedPictures& turned)
    : target_(target), view_(view), store_(store), turned_(turned), disc_(target.renderer) {}

void SdlPainter::paint(const std::vector<DrawOp>& ops, const std::vector<TextCache::Line>& lines,
                       const SDL_Rect* clip) {
  SDL_Renderer* renderer = target_.renderer;
  const SDL_Rect& area = view_.area;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  SDL_RenderSetClipRect(renderer, clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
  // A whole-output fill costs as much as a full-screen picture on the software
  // renderer: when the canvas covers the output (offscreen), there are no bars to paint.
  const SDL_Rect output{0, 0, outW, outH};
  SDL_Rect inside{};
  const SDL_Rect& reach = clip ? *clip : output;
  if (!SDL_IntersectRect(&reach, &area, &inside) || !SDL_RectEquals(&inside, &reach)) {
    if (clip)
      SDL_RenderFillRect(renderer, clip);
    else
      SDL_RenderClear(renderer);
  }
  if (inside.w > 0 && inside.h > 0) {
    // Pictures reaching past the canvas must not spill into the bars.
    SDL_RenderSetClipRect(renderer, &inside);
    clip_ = inside;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The canvas is filled with black only if the first thing drawn does not hide all
    // of it (the rooms' opaque backdrops do).
    areaUnfilled_ = true;
    for (const DrawOp& op : ops) {
      if (clip && !SDL_HasIntersection(&op.bounds, clip)) continue;
      if (const auto* d = std::get_if<rt::SpriteDraw>(&op.draw))
        paintSprite(*d, *static_cast<SpriteSlot*>(op.target));
      else if (const auto* t = std::get_if<rt::TextDraw>(&op.draw))
        paintText(*t, op.text, lines);
      else if (const auto* b = std::get_if<rt::BarDraw>(&op.draw))
        paintBar(*b);
      else
        paintDisc(std::get<rt::DiscDraw>(op.draw));
    }
    fillArea();
  }
  SDL_RenderSetClipRect(renderer, clip);
}

void SdlPainter::paintSprite(const rt::SpriteDraw& d, SpriteSlot& s) {
  const Uint8 alpha = alphaByte(d.alpha);
  const int frame = s.frameOf(d.image);
  SDL_Texture* tex = store_.frameTexture(s, frame);
  if (!tex) return;
  const auto& info = *s.info;
  const SDL_Color colour = tint(d.blend, alpha);
  double angle = d.angle;
  // Small pictures drawn at their own size come ready turned, at the nearest step.
  if (ownSize(d.xscale, d.yscale) && TurnedPictures::keepsTurned(info)) {
    const int step = TurnedPictures::stepOf(angle);
    angle = 0;
    if (TurnedPictures::fromTurned(step, target_.software, colour)) {
      if (const auto* t = turned_.get(s, frame, step); t && !t->failed) {
        if (t->w == 0) return;
        fillArea();
        const SDL_Rect dst{int(std::lround(view_.outX(d.x))) + t->left, int(std::lround(view_.outY(d.y))) + t->top,
                           t->w, t->h};
        if (t->pixels) {
          turned_.copyTinted(t->pixels.get(), colour, dst, clip_);
        } else {
          SDL_SetTextureColorMod(t->texture.get(), colour.r, colour.g, colour.b);
          SDL_SetTextureAlphaMod(t->texture.get(), colour.a);
          SDL_RenderCopy(target_.renderer, t->texture.get(), nullptr, &dst);
        }
        return;
      }
      angle = step * TurnedPictures::kTurnStep;
    }
  }
  store_.askTwin(s, frame);
  const PictureFrame& f = s.frames[std::size_t(frame)];
  const double w = info.width, h = info.height;
  drawAbout(Picture{tex, f.opaque, colour, &f.solid, f.twin.get(), f.inkLeft / w, f.inkTop / h, f.inkRight / w,
                    f.inkBottom / h},
            Placement{d.x, d.y, -info.originX, -info.originY, double(info.width), double(info.height), d.xscale,
                      d.yscale, angle});
}

void SdlPainter::paintText(const rt::TextDraw& d, const TextLayout& layout, const std::vector<TextCache::Line>& lines) {
  const SDL_Color colour = tint(d.color, alphaByte(d.alpha));
  for (std::uint32_t i = 0; i < layout.count; ++i) {
    const auto& line = lines[layout.first + i];
    if (!line.texture) continue;
    const double w = line.width * layout.unit, h = line.height * layout.unit;
    // Each line is placed within the block before the block is scaled and turned.
    drawAbout(Picture{line.texture, false, colour},
              Placement{d.x, d.y, -w * layout.across, layout.top + layout.lineHeight * double(i), w, h, d.xscale,
                        d.yscale, d.angle});
  }
}

void SdlPainter::paintBar(const rt::BarDraw& d) {
  fillArea();
  const auto rect = [&](double w, const rt::Color& c) {
    if (w <= 0 || d.h <= 0) return;
    const SDL_FRect r{float(view_.outX(d.x)), float(view_.outY(d.y)), float(w * view_.scale), float(d.h * view_.scale)};
    SDL_SetRenderDrawColor(target_.renderer, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderFillRectF(target_.renderer, &r);
  };
  rect(d.w, d.back);
  rect(d.w * std::clamp(d.value, 0.0, 100.0) / 100, d.fill);
}

void SdlPainter::paintDisc(const rt::DiscDraw& d) {
  fillArea();
  const double scale = view_.scale;
  const SDL_FRect r{float(view_.offsetX + (d.x - view_.viewX - d.radius) * scale),
                    float(view_.offsetY + (d.y - view_.viewY - d.radius) * scale), float(2 * d.radius * scale),
                    float(2 * d.radius * scale)};
  disc_.draw(target_.renderer, target_.surface(), tint(d.color, alphaByte(d.alpha)), r, clip_);
}

void SdlPainter::fillArea() {
  if (!areaUnfilled_) return;
  areaUnfilled_ = false;
  SDL_SetRenderDrawBlendMode(target_.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_.renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(target_.renderer, &view_.area);
  SDL_SetRenderDrawBlendMode(target_.renderer, SDL_BLENDMODE_BLEND);
}

void SdlPainter::drawAbout(const Picture& picture, const Placement& at) {
  SDL_Renderer* renderer = target_.renderer;
  SDL_Texture* tex = picture.texture;
  const SDL_Color colour = picture.colour;
  const SDL_Rect& area = view_.area;
  const double scale = view_.scale;
  const double left = at.left, top = at.top, w = at.w, h = at.h, xs = at.xs, ys = at.ys;
  const float ax = float(view_.outX(at.anchorX)), ay = float(view_.outY(at.anchorY));
  if (at.angle == 0 && xs > 0 && ys > 0) {
    const bool plain = plainColour(colour);
    // An opaque picture drawn as it is need not be blended: SDL then copies its rows.
    const bool copies = picture.opaque && plain;
    SDL_SetTextureBlendMode(tex, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(tex, colour.a);
    const SDL_FRect dst{ax + float(left * xs * scale), ay + float(top * ys * scale), float(w * xs * scale),
                        float(h * ys * scale)};
    // Where SDL puts it: each of the rectangle's numbers truncated.
    const int x0 = int(dst.x), y0 = int(dst.y), x1 = x0 + int(dst.w), y1 = y0 + int(dst.h);
    // A picture made at this very size is copied pixel for pixel: SDL would otherwise
    // stretch it by a pixel, and a stretched picture reaching past the window's edge is
    // first stretched whole into a scratch surface, at every draw.
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const bool exact = copiedAsMade(tw, th, dst.w, dst.h);
    const SolidParts* solid = picture.solid;
    if (exact && !copies && plain && solid && !solid->empty()) {
      // Its solid parts are copied and only the rest blended: blending a fully opaque
      // pixel gives that pixel, so the same picture comes out, faster. On a canvas not
      // yet filled, black is needed only under the blended rest and beside the picture.
      partsLeft(tw, th, *solid, partsScratch_);
      const auto placed = [&](const SDL_Rect& part) { return SDL_Rect{x0 + part.x, y0 + part.y, part.w, part.h}; };
      if (areaUnfilled_) {
        areaUnfilled_ = false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        const auto fill = [&](const SDL_Rect& r) {
          if (SDL_HasIntersection(&r, &clip_)) SDL_RenderFillRect(renderer, &r);
        };
        const SDL_Rect& a = area;
        const int above = std::max(a.y, y0), below = std::min(a.y + a.h, y0 + th);
        fill({a.x, a.y, a.w, above - a.y});                          // the canvas above the picture
        fill({a.x, below, a.w, a.y + a.h - below});                  // below it
        fill({a.x, above, x0 - a.x, below - above});                 // left of it
        fill({x0 + tw, above, a.x + a.w - x0 - tw, below - above});  // right of it
        for (const SDL_Rect& part : partsScratch_) fill(placed(part));
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      }
      SDL_Texture* copied = picture.twin ? picture.twin : tex;
      SDL_SetTextureBlendMode(copied, SDL_BLENDMODE_NONE);
      for (const SDL_Rect& part : *solid)
        if (const SDL_Rect to = placed(part); SDL_HasIntersection(&to, &clip_))
          SDL_RenderCopy(renderer, copied, &part, &to);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      for (const SDL_Rect& part : partsScratch_)
        if (const SDL_Rect to = placed(part); SDL_HasIntersection(&to, &clip_))
          SDL_RenderCopy(renderer, tex, &part, &to);
      return;
    }
    if (!copies || x0 > area.x || y0 > area.y || x1 < area.x + area.w || y1 < area.y + area.h) fillArea();
    areaUnfilled_ = false;
    if (exact) {
      if (!copies && plain && blendOwn(picture, x0, y0, tw, th)) return;
      const SDL_Rect to{x0, y0, tw, th};
      SDL_RenderCopy(renderer, tex, nullptr, &to);
    } else {
      SDL_RenderCopyF(renderer, tex, nullptr, &dst);
    }
    return;
  }
  // Turned or mirrored: a textured quad. SDL's own rotation makes a new surface per
  // draw on the software renderer, several times slower than this.
  fillArea();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  const double rad = at.angle * M_PI / 180, c = std::cos(rad), sn = std::sin(rad);
  // SDL 2.26's software triangles overflow, and crash, on a large turned picture (the
  // radio fever's light): such a quad is drawn as a grid of smaller ones.
  int texW = 1, texH = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
  const double side = std::max(std::abs(w * xs), std::abs(h * ys)) * scale;
  const double safeSide = std::sqrt(kTriangleLimit / double(std::max({texW, texH, 1})));
  const int n = std::clamp(int(std::ceil(side / safeSide)), 1, 64);
  quadVertices_.clear();
  quadIndices_.clear();
  for (int row = 0; row <= n; ++row)
    for (int col = 0; col <= n; ++col) {
      const float u = float(col) / float(n), t = float(row) / float(n);
      const double px = (left + u * w) * xs * scale, py = (top + t * h) * ys * scale;
      // Counter-clockwise on screen, where y grows downwards.
      quadVertices_.push_back(
          SDL_Vertex{{ax + float(px * c + py * sn), ay + float(-px * sn + py * c)}, colour, {u, t}});
    }
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      const int a = row * (n + 1) + col, b = a + 1, d = a + n + 1, e = d + 1;
      quadIndices_.insert(quadIndices_.end(), {a, b, e, a, e, d});
    }
  SDL_Surface* out = target_.surface();
  if (out && turnedQuad_.draw(renderer, out, tex, quadVertices_, quadIndices_, colour, clip_)) return;
  SDL_RenderGeometry(renderer, tex, quadVertices_.data(), int(quadVertices_.size()), quadIndices_.data(),
                     int(quadIndices_.size()));
}

bool SdlPainter::blendOwn(const Picture& picture, int x, int y, int w, int h) {
  SDL_Texture* tex = picture.texture;
  int access = 0;
  if (!target_.blendsTinted || SDL_QueryTexture(tex, nullptr, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  // A clear pixel leaves the window as it is: only the rectangle where the picture shows
  // is blended (a tap mark's ring is mostly clear).
  const int left = std::clamp(int(std::lround(picture.inkLeft * w)), 0, w);
  const int top = std::clamp(int(std::lround(picture.inkTop * h)), 0, h);
  const int right = std::clamp(int(std::lround(picture.inkRight * w)), left, w);
  const int bottom = std::clamp(int(std::lround(picture.inkBottom * h)), top, h);
  if (right == left || bottom == top) return true;
  // What lies under it must be drawn first.
  SDL_RenderFlush(target_.renderer);
  SDL_Surface* out = SDL_GetWindowSurface(target_.window);
  void* pixels = nullptr;
  int pitch = 0;
  if (!out || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  const auto* inked = static_cast<const Uint8*>(pixels) + std::ptrdiff_t(top) * pitch + std::ptrdiff_t(left) * 4;
  blendTinted(inked, pitch, right - left, bottom - top, SDL_Color{255, 255, 255, 255}, out, x + left, y + top, clip_);
  SDL_UnlockTexture(tex);
  return true;
}

}  // namespace platform
