#pragma once
// The window canvas's pictures and fonts, made at the raster scale: rasterised from
// their SVG sources when first drawn, or ahead in the background (PictureBaker), each
// with a solid twin where copying its opaque parts pays. Fonts are opened at the scale
// too, and their rendered lines kept in a TextCache. A picture or font whose file is not
// in yet (the catalogue says so) is not made, and does not count as failed.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/OutputView.h"
#include "platform/sdl/PictureBaker.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"
#include "runtime/Assets.h"

namespace platform {

struct KeptTurn;  // TurnedPictures'

struct PictureFrame {
  TexturePtr texture;
  double scale = 0;     // the scale it was rasterised at
  bool opaque = false;  // no pixel shows through
  bool failed = false;
  // Where its pixels show, picture pixels from the top-left corner.
  double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  SolidParts solid;  // texture pixels that hide what lies under them
  TexturePtr twin;   // the same pixels in the window's layout, for copying the solid parts (or null)
  std::vector<std::uint64_t> rowHashes, columnHashes;  // of several frames: where two differ
  bool twinAsked = false;                              // made again in the background for its twin
};

struct SpriteSlot {
  const rt::SpriteInfo* info;
  std::vector<PictureFrame> frames;
  // The turns TurnedPictures keeps of it, by frame and step (frame * steps + step), so that
  // a frame's hundreds of trail copies find theirs without hashing; null where none is kept.
  mutable std::vector<KeptTurn*> turns{};
  // The frame a draw's image number shows: image numbers wrap around.
  int frameOf(int image) const {
    const int n = int(frames.size());
    return ((image % n) + n) % n;
  }
};

struct FontSlot {
  int key;
  const rt::FontInfo* info;
  FontPtr font;
  FontPtr fallback;   // for the characters font lacks; may be null
  FallbackFit fit{};  // how the fallback is opened beside font
  bool fitted = false;
  int rise = 0;      // the fallback's, rendered pixels (Fallback::rise)
  double scale = 0;  // the scale it was opened at
  double unit = 1;   // canvas pixels per rendered pixel
  int lineSkip = 0;  // rendered pixels
  bool failed = false;
};

class PictureStore {
 public:
  PictureStore(const RenderTarget& target, const rt::AssetCatalog& assets);

  // The scale pictures and fonts are made at. Changing it drops the rendered lines and
  // lets the background start again; pictures catch up as they are drawn.
  double rasterScale() const { return rasterScale_; }
  void setRasterScale(double scale);

  // Every picture (on all cores) and every font at the raster scale; throws
  // rt::AssetError naming the file that does not load.
  void preload();
  // Pictures not yet made, for about `seconds`; false once none is left.
  bool preloadSome(double seconds);

  SpriteSlot* slotFor(const rt::SpriteDraw& d);
  SpriteSlot* slotNamed(const std::string& name);
  // The frame's texture, made now when it is missing (null when it does not load).
  SDL_Texture* frameTexture(SpriteSlot& s, int frame);
  bool needsPicture(const SpriteSlot& s, int frame) const;
  // Whether the frame's SVG is in (a web page may still be loading it).
  bool fileIn(const SpriteSlot& s, int frame) const;
  // The frame's SVG, when it is not in yet (else empty).
  std::filesystem::path awaited(const SpriteSlot& s, int frame) const;
  // The font's files not in yet.
  std::vector<std::filesystem::path> awaitedFont(const std::string& name) const;
  // Makes, on every core, the pictures the draws lack.
  void bakeMissing(const std::vector<DrawOp>& ops);
  // A picture the background made: its texture, or its twin.
  void takeBaked(BakedPicture picture);
  // After the first frame the background is given what is not made yet, smallest first.
  void queueBackground();
  bool backgroundQueued() const { return backgroundQueued_; }
  // The pictures the catalogue says are drawn turned.
  std::vector<SpriteSlot*> slotsThatTurn();
  // Null before the background is started (and where there are no threads).
  PictureBaker* baker() const { return baker_.get(); }
  // Asks the background for the frame's twin once it shows, where one pays.
  void askTwin(SpriteSlot& s, int frame);

  FontSlot* font(const std::string& name, bool throwOnError);
  // One line of text as the slot draws it (its fallback included), from the text cache:
  // valid until the next newFrame() or raster scale.
  TextCache::Line textLine(const FontSlot& f, std::string_view text);
  void newFrame() { textCache_.newFrame(); }

  long made() const { return made_; }  // pictures rasterised

 private:
  // withTwin: also a solid twin, where one pays.
  SDL_Texture* makeTexture(SpriteSlot& s, BakedPicture picture, bool throwOnError, bool withTwin = true);
  TexturePtr solidTwin(const BakedPicture& picture);
  bool twinPays(const SolidParts& solid, int w, int h) const;

  const RenderTarget& target_;
  const rt::AssetCatalog& assets_;
  double rasterScale_ = 1;
  std::unordered_map<std::string, SpriteSlot> sprites_;
  std::unordered_map<const rt::SpriteInfo*, SpriteSlot*> byInfo_;  // the same, by catalogue entry
  std::unordered_map<std::string, FontSlot> fonts_;
  TextCache textCache_;
  static constexpr long long kTwinSmallest = 64 * 1024;  // solid pixels
  // Background rasterising: all frames of a picture up to this size, the first beyond.
  static constexpr std::size_t kPrefetchFrameBytes = std::size_t(1) << 20;
  std::unique_ptr<PictureBaker> baker_;
  bool backgroundQueued_ = false;
  long made_ = 0;
};

}  // namespace platform
