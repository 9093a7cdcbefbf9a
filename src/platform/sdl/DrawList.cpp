#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

bool same(const DrawOp& a, const DrawOp& b) {
  const auto* sa = std::get_if<rt::SpriteDraw>(&a.draw);
  if (sa && a.target)
    return samePlacement(a, b) && sa->image == std::get<rt::SpriteDraw>(b.draw).image && a.fromTurned == b.fromTurned;
  return a.draw == b.draw;
}

long long area(const SDL_Rect& r) {
  return (long long)r.w * r.h;
}

// Both are non-empty (mergeRects drops empty ones first).
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A draw's area joins the last one found where that paints no more than the two apart:
// a piece's trail is a dozen copies of it, each a little further on.
void add(std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  if (!rects.empty()) {
    SDL_Rect& last = rects.back();
    const SDL_Rect u = unite(last, r);
    if (area(u) <= area(last) + area(r)) {
      last = u;
      return;
    }
  }
  rects.push_back(r);
}

// r less hole, as up to four rectangles appended to out.
void subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&r, &hole, &cut)) {
    out.push_back(r);
    return;
  }
  const auto keep = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) out.push_back({x, y, w, h});
  };
  keep(r.x, r.y, r.w, cut.y - r.y);                              // above the hole
  keep(r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h);      // below it
  keep(r.x, cut.y, cut.x - r.x, cut.h);                          // left of it
  keep(cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h);  // right of it
}

constexpr std::size_t kMostPieces = 16;

// Beyond this many cells the table of the common run costs more than a full repaint.
constexpr std::size_t kMaxCells = 160 * 1024;

}  // namespace

bool samePlacement(const DrawOp& a, const DrawOp& b) {
  const auto* sa = std::get_if<rt::SpriteDraw>(&a.draw);
  const auto* sb = std::get_if<rt::SpriteDraw>(&b.draw);
  // Resolved to the same picture: the numbers decide, without comparing names.
  return sa && sb && a.target && a.target == b.target && sa->x == sb->x && sa->y == sb->y && sa->xscale == sb->xscale &&
         sa->yscale == sb->yscale && sa->angle == sb->angle && sa->alpha == sb->alpha && sa->blend == sb->blend;
}

void mergeRects(std::vector<SDL_Rect>& rects, int maxRects) {
  std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  // Two areas become one where that paints little more than the two apart.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const SDL_Rect u = unite(rects[i], rects[j]);
        if (area(u) <= area(rects[i]) + area(rects[j])) {
          rects[i] = u;
          rects.erase(rects.begin() + std::ptrdiff_t(j));
          merged = true;
        }
      }
  }
  while (rects.size() > std::size_t(std::max(1, maxRects))) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long extra = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (best < 0 || extra < best) best = extra, bi = i, bj = j;
      }
    rects[bi] = unite(rects[bi], rects[bj]);
    rects.erase(rects.begin() + std::ptrdiff_t(bj));
  }
}

void keepStretchedWhole(Damage& damage, const std::vector<DrawOp>& now, int maxRects) {
  for (int round = 0; round < 8; ++round) {
    bool grown = false;
    for (SDL_Rect& r : damage.rects)
      for (const DrawOp& op : now) {
        SDL_Rect cut{};
        if (!op.stretched || !SDL_IntersectRect(&op.bounds, &r, &cut) || SDL_RectEquals(&cut, &op.bounds)) continue;
        r = unite(r, op.bounds);
        grown = true;
      }
    if (!grown) return;
    mergeRects(damage.rects, maxRects);
  }
  damage.everything = true;
}

Damage damageBetween(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, int maxRects,
                     const FrameChange& frameChange, const Hides& hides) {
  Damage out;
  // What both begin and end with is common; the run is looked for in the middle only.
  std::size_t head = 0;
  while (head < before.size() && head < now.size() && same(before[head], now[head])) ++head;
  std::size_t tailBefore = before.size(), tailNow = now.size();
  while (tailBefore > head && tailNow > head && same(before[tailBefore - 1], now[tailNow - 1])) --tailBefore, --tailNow;
  const std::size_t n = tailBefore - head, m = tailNow - head;
  if (n == 0 && m == 0) return out;
  if ((n + 1) * (m + 1) > kMaxCells) {
    out.everything = true;
    return out;
  }
  // Longest common subsequence of the middles, then walk it back.
  std::vector<unsigned short> table((n + 1) * (m + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> unsigned short& { return table[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = same(before[head + i], now[head + j]) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  // Each changed area with how many common draws came before it; the common draws of now
  // in order (the run's, then the common end's), which may hide an area found before them.
  struct Changed {
    SDL_Rect area;
    std::size_t commonBefore;
  };
  std::vector<Changed> changed;
  std::vector<const DrawOp*> common;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    SDL_Rect differs{};
    if (i < n && j < m && same(before[head + i], now[head + j])) {
      common.push_back(&now[head + j]);
      ++i, ++j;
    } else if (i < n && j < m && frameChange && at(i + 1, j + 1) == at(i, j) &&
               frameChange(before[head + i], now[head + j], differs)) {
      // A picture turned to another frame in place: only where the frames differ.
      changed.push_back({differs, common.size()});
      ++i, ++j;
    } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
      changed.push_back({before[head + i++].bounds, common.size()});
    } else {
      changed.push_back({now[head + j++].bounds, common.size()});
    }
  }
  for (std::size_t k = tailNow; k < now.size(); ++k) common.push_back(&now[k]);
  // The common draws from the first change on that hide something, in order, with their
  // parts; then what is left of each changed area outside the parts of those after it.
  struct Hider {
    std::size_t at, first, last;  // in common; its parts in parts
    SDL_Rect reach;
  };
  std::vector<Hider> hiders;
  std::vector<SDL_Rect> parts;
  if (hides && !changed.empty())
    for (std::size_t k = changed.front().commonBefore; k < common.size(); ++k) {
      const std::size_t first = parts.size();
      hides(*common[k], parts);
      if (parts.size() > first) hiders.push_back({k, first, parts.size(), common[k]->bounds});
    }
  std::vector<SDL_Rect> left, next;
  std::size_t from = 0;
  for (const Changed& c : changed) {
    while (from < hiders.size() && hiders[from].at < c.commonBefore) ++from;
    left.assign(1, c.area);
    for (std::size_t h = from; h < hiders.size() && !left.empty(); ++h) {
      if (!SDL_HasIntersection(&hiders[h].reach, &c.area)) continue;
      for (std::size_t p = hiders[h].first; p < hiders[h].last; ++p) {
        next.clear();
        for (const SDL_Rect& r : left) subtract(r, parts[p], next);
        // Cut into too many pieces it costs more than it saves: the rest is painted.
        if (next.size() > kMostPieces) break;
        left.swap(next);
      }
    }
    for (const SDL_Rect& r : left) add(out.rects, r);
  }
  mergeRects(out.rects, maxRects);
  return out;
}

}  // namespace platform
