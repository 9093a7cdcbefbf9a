#include "platform/sdl/PictureStore.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

namespace platform {

PictureStore::PictureStore(const RenderTarget& target, const rt::AssetCatalog& assets)
    : target_(target), assets_(assets), textCache_(target.renderer) {
  for (const auto& [name, info] : assets.sprites()) {
    auto& slot =
        sprites_.emplace(name, SpriteSlot{&info, std::vector<PictureFrame>(std::size_t(std::max(1, info.frames)))})
            .first->second;
    byInfo_.emplace(&info, &slot);
  }
  int key = 0;
  for (const auto& [name, info] : assets.fonts()) fonts_.emplace(name, FontSlot{key++, &info, nullptr, nullptr});
}

void PictureStore::setRasterScale(double scale) {
  rasterScale_ = scale;
  // Rendered lines belong to the old font sizes.
  textCache_.clear();
  backgroundQueued_ = false;
}

void PictureStore::preload() {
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
}

bool PictureStore::preloadSome(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (auto& [name, slot] : sprites_)
    for (int f = 0; f < int(slot.frames.size()); ++f) {
      if (!needsPicture(slot, f)) continue;
      if (std::chrono::steady_clock::now() >= until) return true;
      frameTexture(slot, f);
    }
  return false;
}

SpriteSlot* PictureStore::slotFor(const rt::SpriteDraw& d) {
  // By the catalogue entry the element already holds: no name to hash.
  if (d.info)
    if (auto known = byInfo_.find(d.info); known != byInfo_.end()) return known->second;
  return slotNamed(d.sprite);
}

SpriteSlot* PictureStore::slotNamed(const std::string& name) {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

bool PictureStore::needsPicture(const SpriteSlot& s, int frame) const {
  const PictureFrame& f = s.frames[std::size_t(frame)];
  // A failed frame keeps what it had rather than retrying on every draw.
  return !f.failed && (!f.texture || f.scale != rasterScale_) && fileIn(s, frame);
}

bool PictureStore::fileIn(const SpriteSlot& s, int frame) const {
  const auto& paths = s.info->framePaths;
  return std::size_t(frame) >= paths.size() || assets_.isIn(paths[std::size_t(frame)]);
}

std::filesystem::path PictureStore::awaited(const SpriteSlot& s, int frame) const {
  if (s.frames[std::size_t(frame)].texture || fileIn(s, frame)) return {};
  return s.info->framePaths[std::size_t(frame)];
}

std::vector<std::filesystem::path> PictureStore::awaitedFont(const std::string& name) const {
  std::vector<std::filesystem::path> out;
  auto it = fonts_.find(name);
  if (it == fonts_.end() || it->second.font) return out;
  for (const auto* file : {&it->second.info->file, &it->second.info->fallback})
    if (!file->empty() && !assets_.isIn(*file)) out.push_back(*file);
  return out;
}

SDL_Texture* PictureStore::frameTexture(SpriteSlot& s, int frame) {
  if (!needsPicture(s, frame)) return s.frames[std::size_t(frame)].texture.get();
  return makeTexture(s, bakePicture(BakeJob{s.info, frame, rasterScale_}), false);
}

bool PictureStore::twinPays(const SolidParts& solid, int w, int h) const {
  // Only where it pays for its memory: scenery that is mostly solid.
  long long solidArea = 0;
  for (const SDL_Rect& r : solid) solidArea += (long long)r.w * r.h;
  return target_.twinFormat && solidArea >= kTwinSmallest && 2 * solidArea >= (long long)w * h;
}

TexturePtr PictureStore::solidTwin(const BakedPicture& picture) {
  const SDL_Surface* from = picture.surface.get();
  if (!from || !twinPays(picture.solid, from->w, from->h)) return nullptr;
  TexturePtr twin(SDL_CreateTexture(target_.renderer, target_.twinFormat, SDL_TEXTUREACCESS_STATIC, from->w, from->h));
  if (!twin || SDL_UpdateTexture(twin.get(), nullptr, from->pixels, from->pitch) != 0) return nullptr;
  SDL_SetTextureBlendMode(twin.get(), SDL_BLENDMODE_NONE);
  return twin;
}

void PictureStore::askTwin(SpriteSlot& s, int frame) {
  PictureFrame& f = s.frames[std::size_t(frame)];
  if (f.twin || f.twinAsked || !target_.twinFormat || !baker_ || f.solid.empty()) return;
  // Made ahead without its twin: once it shows, the twin is made in the background.
  int tw = 0, th = 0;
  SDL_QueryTexture(f.texture.get(), nullptr, nullptr, &tw, &th);
  if (twinPays(f.solid, tw, th)) baker_->add(BakeJob{s.info, frame, rasterScale_, false, true});
  f.twinAsked = true;
}

SDL_Texture* PictureStore::makeTexture(SpriteSlot& s, BakedPicture picture, bool throwOnError, bool withTwin) {
  const int frame = picture.job.frame;
  PictureFrame& f = s.frames[std::size_t(frame)];
  TexturePtr texture;
  if (picture.surface && target_.software) {
    // Lockable, so that the painter can read its pixels (on the software renderer a
    // texture is its pixels: locking copies nothing), in a window or not.
    const SDL_Surface* from = picture.surface.get();
    texture.reset(SDL_CreateTexture(target_.renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, from->w, from->h));
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, from->pixels, from->pitch) != 0) texture.reset();
  } else if (picture.surface) {
    texture.reset(SDL_CreateTextureFromSurface(target_.renderer, picture.surface.get()));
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
  ++made_;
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

void PictureStore::bakeMissing(const std::vector<DrawOp>& ops) {
  std::vector<std::pair<SpriteSlot*, BakeJob>> jobs;
  for (const DrawOp& op : ops) {
    const auto* d = std::get_if<rt::SpriteDraw>(&op.draw);
    if (!d) continue;
    auto* s = static_cast<SpriteSlot*>(op.target);
    const int frame = s->frameOf(d->image);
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

void PictureStore::takeBaked(BakedPicture picture) {
  SpriteSlot* s = slotNamed(picture.job.info->name);
  if (s && picture.job.forTwin && picture.job.scale == rasterScale_) {
    PictureFrame& f = s->frames[std::size_t(picture.job.frame)];
    if (f.texture && f.scale == rasterScale_ && !f.twin) f.twin = solidTwin(picture);
    return;
  }
  if (!s || picture.job.scale != rasterScale_ || !needsPicture(*s, picture.job.frame)) return;
  // Pictures made ahead get no twin: most never show, and a twin doubles their memory.
  if (picture.surface) makeTexture(*s, std::move(picture), false, false);
}

void PictureStore::queueBackground() {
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

std::vector<SpriteSlot*> PictureStore::slotsThatTurn() {
  std::vector<SpriteSlot*> out;
  for (auto& [name, slot] : sprites_)
    if (slot.info->turns) out.push_back(&slot);
  return out;
}

FontSlot* PictureStore::font(const std::string& name, bool throwOnError) {
  auto it = fonts_.find(name);
  if (it == fonts_.end()) return nullptr;
  FontSlot& slot = it->second;
  if (slot.font && slot.scale == rasterScale_) return &slot;
  if (slot.failed && !throwOnError) return slot.font ? &slot : nullptr;
  // Opened once its files are in, the fallback too: a face without it would draw boxes.
  if (!assets_.isIn(slot.info->file) || (!slot.info->fallback.empty() && !assets_.isIn(slot.info->fallback)))
    return slot.font ? &slot : nullptr;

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
  slot.fallback.reset();
  if (!slot.info->fallback.empty()) {
    if (!slot.fitted) slot.fit = fitFallback(slot.info->file, slot.info->fallback);
    slot.fitted = true;
    slot.fallback.reset(TTF_OpenFont(slot.info->fallback.c_str(), slot.fit.fallbackSize(size)));
    slot.rise = slot.fit.rise(size);
    // Its own hints snap its stems to whole pixels, heavier than the face's at these sizes.
    if (slot.fallback) TTF_SetFontHinting(slot.fallback.get(), TTF_HINTING_LIGHT);
  }
  slot.scale = rasterScale_;
  slot.unit = double(slot.info->size) / size;
  slot.lineSkip = TTF_FontLineSkip(slot.font.get());
  slot.failed = false;
  return &slot;
}

TextCache::Line PictureStore::textLine(const FontSlot& f, std::string_view text) {
  return textCache_.get(f.font.get(), f.key, text, Fallback{f.fallback.get(), f.rise});
}

}  // namespace platform
