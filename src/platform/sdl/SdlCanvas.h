#pragma once
// rt::Canvas over an SDL renderer. Pictures are rasterised from their SVG sources at the
// output's scale, so they stay sharp at any window size; they are cached per frame and
// rasterised again, lazily, when the scale changes (once it has held for a few frames,
// so dragging a window's edge does not rasterise at every step). Fonts likewise.
// A frame's draws are kept as a list and painted at its end: a picture not made yet is
// rasterised then, with the frame's other missing ones, on every core. A window's canvas
// paints only where the list differs from the last frame's (nothing at all when it is
// the same) and, on SDL's software renderer, presents only those areas.
// The pictures are kept by PictureStore and TurnedPictures and painted by SdlPainter;
// this class records the frame, finds what changed and presents it. A frame that draws a
// picture or text whose file is not in yet (a web page still loading it) is not shown:
// awaited() names those files, and the screen keeps what it showed.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/OutputView.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TurnedPictures.h"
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
  double scale() const { return view_.scale; }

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
  const PaintCounts& paintCounts() const {
    paintCounts_.pictures = store_.made();
    paintCounts_.turned = turned_.made();
    return paintCounts_;
  }
  // The files the last frame drew from that are not in yet; that frame was not shown.
  const std::vector<std::filesystem::path>& awaited() const { return awaited_; }
  // Nothing left for the background to make (tests wait for it).
  bool backgroundIdle() const { return !store_.baker() || store_.baker()->idle(); }

  void beginFrame(double viewX, double viewY) override;
  void sprite(const rt::SpriteDraw& d) override;
  void text(const rt::TextDraw& d) override;
  void bar(const rt::BarDraw& d) override;
  void disc(const rt::DiscDraw& d) override;
  void endFrame() override;

  SDL_Renderer* renderer() const { return target_.renderer; }
  // The surface a software renderer without a window draws on (not owned): large turned
  // pictures are then blended straight onto its pixels, as onto a window's.
  void drawsOn(SDL_Surface* surface) { target_.offscreen = surface; }

 private:
  void settleScale();
  // A file the frame draws from that is not in yet.
  void await(std::filesystem::path file);
  // Lays out a text's lines (appended to lines_).
  TextLayout layOut(const rt::TextDraw& d, const FontSlot& f);
  // What the background made, a few at a time.
  void takeBackgroundPictures();
  SDL_Rect boundsOf(const rt::SpriteDraw& d, const SpriteSlot& s) const;
  // Once the frame's rasters are made, gives each draw at its own size the bounds the
  // painter draws it in: a ready turned raster's box, or, where its raster is not the
  // size it is drawn at (an SVG made to fit can come out a pixel wider), stretched whole.
  void placeAsPainted();
  // Whether the first draw is an opaque picture hiding the whole canvas.
  bool firstCoversArea();
  // Paints the frame's list where it meets clip (everything when null), and the overlay.
  void paint(const SDL_Rect* clip);
  // The damage of a picture that turned to another frame in place (DrawList's FrameChange).
  bool frameChange(const DrawOp& before, const DrawOp& now, SDL_Rect& differs) const;
  // Where the draw sets every pixel whatever lies under it (DrawList's Hides).
  void hides(const DrawOp& op, std::vector<SDL_Rect>& parts) const;
  // Drawn pixel for pixel: at its own size and the scale it was made at.
  bool ownSize(double xs, double ys) const { return xs == 1 && ys == 1 && store_.rasterScale() == view_.scale; }

  RenderTarget target_;
  OutputView view_;
  PictureStore store_;
  TurnedPictures turned_;
  SdlPainter painter_;
  static constexpr int kSettleFrames = 8;
  int settledFrames_ = 0;
  bool drawnYet_ = false;
  Overlay overlay_;
  OverlayLook overlayLook_;
  Present present_;
  SDL_Rect overlayArea_{};

  // The frame's draws and the last painted frame's, with what else decides the picture.
  std::vector<DrawOp> ops_, painted_;
  std::vector<TextCache::Line> lines_;  // of ops_' texts
  std::vector<std::filesystem::path> awaited_;
  bool repaintAll_ = true;
  double paintedViewX_ = 0, paintedViewY_ = 0;
  bool paintedCovers_ = false;
  std::uint64_t paintedOverlay_ = 0;
  mutable PaintCounts paintCounts_;
};

}  // namespace platform
