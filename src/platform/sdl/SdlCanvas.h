#pragma once
// rt::Canvas over an SDL renderer. Pictures are rasterised from their SVG sources at the
// output's scale, so they stay sharp at any window size; they are cached per frame and
// rasterised again, lazily, when the scale changes (once it has held for a few frames,
// so dragging a window's edge does not rasterise at every step). Fonts likewise.
// A frame's draws are kept as a list and painted at its end: a picture not made yet is
// rasterised then, with the frame's other missing ones, on every core. A window's canvas
// paints only where the list differs from the last frame's (nothing at all when it is
// the same) and, on SDL's software renderer, presents only those areas.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/PictureBaker.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TurnedQuad.h"
#include "runtime/Assets.h"
#include "runtime/Canvas.h"

namespace platform {

class SdlCanvas : public rt::Canvas {
 public:
  // Draws on renderer (not owned). presents: endFrame shows the frame (a window's
  // renderer); otherwise endFrame only finishes the drawing (an offscreen surface).
  SdlCanvas(SDL_Renderer* renderer, const rt::AssetCatalog& assets, bool presents);
  ~SdlCanvas() override;

  // Where the canvas lands in the renderer's output (output pixels) and how large.
  void setOutput(int offsetX, int offsetY, double scale);
  void setOutput(const Letterbox& lb) { setOutput(lb.offsetX, lb.offsetY, lb.scale); }
  double scale() const { return scale_; }

  // Rasterises every picture (on all cores) and opens every font at the current scale;
  // returns the seconds it took. Throws rt::AssetError naming the file that does not load.
  // Not needed to draw: what is drawn is made when first drawn.
  double preload();
  // Rasterises pictures not yet made at the current scale, for about `seconds`; false once
  // none is left. Spreads preload's work over the idle time of frames, where there are no
  // threads (a web page).
  bool preloadSome(double seconds);

  // Drawn by endFrame over the whole output, after the game and before presenting
  // (the stand-in advertisements hang here). Arguments: renderer, output size. `look`
  // tells, for an output size, what it shows (everything is painted again when that
  // changes) and where: it is drawn again only where a painted area meets that.
  using Overlay = std::function<void(SDL_Renderer*, int, int)>;
  struct OverlayState {
    std::uint64_t look = 0;
    SDL_Rect area{};
  };
  using OverlayLook = std::function<OverlayState(int, int)>;
  void setOverlay(Overlay overlay, OverlayLook look) {
    overlay_ = std::move(overlay);
    overlayLook_ = std::move(look);
    repaintAll_ = true;
  }

  // Sends the painted areas of the window's surface (output pixels) to the screen in place
  // of SDL, for a software renderer on a window: a web page's canvas, which SDL would copy
  // whole for any area. An unchanged frame sends nothing.
  using Present = std::function<void(SDL_Surface*, const SDL_Rect*, int)>;
  void setPresent(Present present) {
    present_ = std::move(present);
    repaintAll_ = true;
  }

  // The next frame paints (and presents) everything: the window's pixels were lost.
  void invalidate() { repaintAll_ = true; }
  // How many frames were painted whole, in part, or not at all (nothing changed).
  struct PaintCounts {
    long whole = 0, partial = 0, skipped = 0;
    long pictures = 0, turned = 0;  // rasterised
  };
  const PaintCounts& paintCounts() const { return paintCounts_; }
  // Nothing left for the background to make (tests wait for it).
  bool backgroundIdle() const { return !baker_ || baker_->idle(); }

  void beginFrame(double viewX, double viewY) override;
  void sprite(const rt::SpriteDraw& d) override;
  void text(const rt::TextDraw& d) override;
  void bar(const rt::BarDraw& d) override;
  void disc(const rt::DiscDraw& d) override;
  void endFrame() override;

  SDL_Renderer* renderer() const { return renderer_; }
  // The surface a software renderer without a window draws on (not owned): large turned
  // pictures are then blended straight onto its pixels, as onto a window's.
  void drawsOn(SDL_Surface* surface) { offscreen_ = surface; }

 private:
  struct Frame {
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
    std::vector<Frame> frames;
  };
  struct FontSlot {
    int key;
    const rt::FontInfo* info;
    FontPtr font;
    FontPtr fallback;  // for the characters font lacks; may be null
    double scale = 0;  // the scale it was opened at
    double unit = 1;   // canvas pixels per rendered pixel
    int lineSkip = 0;  // rendered pixels
    bool failed = false;
  };

  // A small picture at one of the quantised turns, made on first use.
  struct TurnedKey {
    const SpriteSlot* slot;
    int frame, step;
    friend bool operator==(const TurnedKey&, const TurnedKey&) = default;
  };
  struct TurnedHash {
    std::size_t operator()(const TurnedKey& k) const {
      return std::hash<const void*>()(k.slot) ^
             (std::size_t(k.frame) * 131 + std::size_t(k.step)) * 0x9e3779b97f4a7c15u;
    }
  };
  struct Turned {
    SurfacePtr pixels;                    // kept on the software renderer, which tints a copy of them
    TexturePtr texture;                   // on the others
    int left = 0, top = 0, w = 0, h = 0;  // from the origin, output pixels; w = 0: nothing shows
    bool failed = false;                  // drawn as a turned quad instead
    std::size_t bytes = 0;
    std::list<TurnedKey>::iterator use;
  };

  SDL_Texture* frameTexture(SpriteSlot& s, int frame);
  // withTwin: also a solid twin, where one pays (solidTwin).
  SDL_Texture* makeTexture(SpriteSlot& s, BakedPicture picture, bool throwOnError, bool withTwin = true);
  bool needsPicture(const SpriteSlot& s, int frame) const;
  SpriteSlot* slotFor(const rt::SpriteDraw& d);
  void settleScale();
  // Pictures: what the frame lacks, now; what the background made, a few at a time;
  // after the first frame, the background is given what is not made yet, smallest first.
  void bakeMissing();
  void takeBackgroundPictures();
  void queueBackgroundPictures();
  // Where a draw may touch the output (output pixels).
  SDL_Rect outputBounds(double anchorX, double anchorY, double left, double top, double w, double h, double xs,
                        double ys, double angle) const;
  SDL_Rect boundsOf(const rt::SpriteDraw& d, const SpriteSlot& s) const;
  // Whether the first draw is an opaque picture hiding the whole canvas.
  bool firstCoversArea();
  // Paints the frame's list where it meets clip (everything when null).
  void paint(const SDL_Rect* clip);
  void paintSprite(const rt::SpriteDraw& d, SpriteSlot& s);
  void paintText(const rt::TextDraw& d);
  void paintBar(const rt::BarDraw& d);
  void paintDisc(const rt::DiscDraw& d);
  // Fills the canvas with black unless something has been drawn over it this frame.
  void fillArea();
  // Null while a window's background is still making it.
  const Turned* turned(SpriteSlot& s, int frame, int step);
  const Turned* storeTurned(const TurnedKey& key, BakedPicture raster);
  void clearTurned();
  // Copies src to dst (output pixels) through a texture of its tinted and faded pixels:
  // SDL's software blitter is slow with a faded picture and fast with a plain one.
  void copyTinted(const SDL_Surface* src, SDL_Color colour, const SDL_Rect& dst);
  SDL_Texture* tinted(const SDL_Surface* src, SDL_Color colour);
  FontSlot* font(const std::string& name, bool throwOnError);
  // One line of text as the slot draws it (its fallback included), from the text cache.
  TextCache::Line textLine(const FontSlot& f, std::string_view text);
  // Draws tex so that the canvas rectangle (left, top, w, h), given relative to the
  // anchor before scaling, is scaled by (xs, ys) and turned by angle (degrees,
  // counter-clockwise) about the anchor.
  // opaque: tex has no transparent pixel.
  // solid: the parts of tex with no transparent pixel (may be null), copied from twin
  // where there is one.
  void drawAbout(SDL_Texture* tex, bool opaque, SDL_Color colour, double anchorX, double anchorY, double left,
                 double top, double w, double h, double xs, double ys, double angle, const SolidParts* solid = nullptr,
                 SDL_Texture* twin = nullptr);
  TexturePtr solidTwin(const BakedPicture& picture);
  // Blends a picture's own pixels at (x, y) straight onto the window (TintBlend), where it
  // can; false: SDL must.
  bool blendOwn(SDL_Texture* tex, int x, int y, int w, int h);
  bool twinPays(const SolidParts& solid, int w, int h) const;
  // The damage of a picture that turned to another frame in place (DrawList's FrameChange).
  bool frameChange(const DrawOp& before, const DrawOp& now, SDL_Rect& differs) const;

  SDL_Renderer* renderer_;
  const rt::AssetCatalog& assets_;
  bool presents_;
  int offsetX_ = 0, offsetY_ = 0;
  double scale_ = 1;        // output pixels per canvas pixel
  double rasterScale_ = 1;  // the scale pictures and fonts are made at; follows scale_
  static constexpr int kSettleFrames = 8;
  int settledFrames_ = 0;
  bool drawnYet_ = false;
  double viewX_ = 0, viewY_ = 0;
  SDL_Rect area_{};  // the canvas in the output this frame
  bool areaUnfilled_ = false;
  std::unordered_map<std::string, SpriteSlot> sprites_;
  std::unordered_map<const rt::SpriteInfo*, SpriteSlot*> byInfo_;  // the same, by catalogue entry
  std::unordered_map<std::string, FontSlot> fonts_;
  TextCache textCache_;
  std::vector<TextCache::Line> lineScratch_;
  // A turned picture's quad, split into a grid where one quad would overflow SDL's
  // software triangles: a tile's side squared times the texture's side stays under
  // kTriangleLimit (SDL overflows past 2^31 / 4).
  static constexpr double kTriangleLimit = 3.0e8;
  std::vector<SDL_Vertex> quadVertices_;
  std::vector<int> quadIndices_;
  TurnedQuad turnedQuad_;               // blends such a quad on the software renderer
  std::vector<SDL_Rect> partsScratch_;  // what drawAbout blends of a picture with solid parts
  TexturePtr disc_;
  bool software_ = false;  // SDL's software renderer
  // Turned pictures: up to kTurnedSide canvas pixels, at kTurnStep degree steps, kept
  // within kTurnedBudget bytes, the least recently drawn going first.
  static constexpr int kTurnedSide = 96;
  static constexpr double kTurnStep = 5;
  static constexpr std::size_t kTurnedBudget = std::size_t(24) << 20;
  std::unordered_map<TurnedKey, Turned, TurnedHash> turned_;
  std::list<TurnedKey> turnedUse_;                          // most recently drawn first
  std::unordered_set<TurnedKey, TurnedHash> turnedQueued_;  // given to the background
  std::size_t turnedBytes_ = 0;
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
  Overlay overlay_;
  OverlayLook overlayLook_;
  Present present_;
  SDL_Rect overlayArea_{};
  SDL_Rect clip_{};  // of the paint under way, output pixels

  // The frame's draws and the last painted frame's, with what else decides the picture.
  std::vector<DrawOp> ops_, painted_;
  bool repaintAll_ = true;
  double paintedViewX_ = 0, paintedViewY_ = 0;
  bool paintedCovers_ = false;
  std::uint64_t paintedOverlay_ = 0;
  SDL_Window* window_ = nullptr;                         // software renderer on a window: presents areas
  SDL_Surface* offscreen_ = nullptr;                     // software renderer on a surface: that surface
  bool blendsTinted_ = false;                            // faded turned pictures blended by TintBlend, not by SDL
  Uint32 twinFormat_ = 0;                                // the window's layout, where solid parts are copied from twins
  static constexpr long long kTwinSmallest = 64 * 1024;  // solid pixels
  PaintCounts paintCounts_;
  // Background rasterising: all frames of a picture up to this size, the first beyond.
  static constexpr std::size_t kPrefetchFrameBytes = std::size_t(1) << 20;
  std::unique_ptr<PictureBaker> baker_;
  bool backgroundQueued_ = false;
};

}  // namespace platform
