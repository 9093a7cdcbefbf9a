#pragma once
// rt::Canvas over an SDL renderer. Pictures are rasterised from their SVG sources at the
// output's scale, so they stay sharp at any window size; they are cached per frame and
// rasterised again, lazily, when the scale changes (once it has held for a few frames,
// so dragging a window's edge does not rasterise at every step). Fonts likewise.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"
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
  double preload();

  // Drawn by endFrame over the whole output, after the game and before presenting
  // (the stand-in advertisements hang here). Arguments: renderer, output size.
  using Overlay = std::function<void(SDL_Renderer*, int, int)>;
  void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  void beginFrame(double viewX, double viewY) override;
  void sprite(const rt::SpriteDraw& d) override;
  void text(const rt::TextDraw& d) override;
  void bar(const rt::BarDraw& d) override;
  void disc(const rt::DiscDraw& d) override;
  void endFrame() override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Frame {
    TexturePtr texture;
    double scale = 0;  // the scale it was rasterised at
    bool failed = false;
  };
  struct SpriteSlot {
    const rt::SpriteInfo* info;
    std::vector<Frame> frames;
  };
  struct FontSlot {
    int key;
    const rt::FontInfo* info;
    FontPtr font;
    double scale = 0;     // the scale it was opened at
    double unit = 1;      // canvas pixels per rendered pixel
    int lineSkip = 0;     // rendered pixels
    bool failed = false;
  };

  SurfacePtr rasterise(const SpriteSlot& s, int frame) const;
  SDL_Texture* frameTexture(SpriteSlot& s, int frame);
  SDL_Texture* makeTexture(SpriteSlot& s, int frame, SurfacePtr surface, bool throwOnError);
  void settleScale();
  FontSlot* font(const std::string& name, bool throwOnError);
  // Draws tex so that the canvas rectangle (left, top, w, h), given relative to the
  // anchor before scaling, is scaled by (xs, ys) and turned by angle (degrees,
  // counter-clockwise) about the anchor.
  void drawAbout(SDL_Texture* tex, SDL_Color colour, double anchorX, double anchorY, double left, double top, double w, double h,
                 double xs, double ys, double angle);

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
  std::unordered_map<std::string, SpriteSlot> sprites_;
  std::unordered_map<std::string, FontSlot> fonts_;
  TextCache textCache_;
  std::vector<TextCache::Line> lineScratch_;
  TexturePtr disc_;
  Overlay overlay_;
};

}  // namespace platform
