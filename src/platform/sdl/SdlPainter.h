#pragma once
// Paints a frame's list of draws (DrawList.h) onto the renderer, where it meets a clip:
// pictures from the PictureStore (copying their solid parts, blending the rest), small
// turned ones from TurnedPictures, large turned ones as textured quads (TurnedQuad),
// text lines, bars and discs.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/OutputView.h"
#include "platform/sdl/PictureStore.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SoftDisc.h"
#include "platform/sdl/TurnedPictures.h"
#include "platform/sdl/TurnedQuad.h"

namespace platform {

class SdlPainter {
 public:
  // All but view.area are read as the paint happens; view is the canvas's own.
  SdlPainter(const RenderTarget& target, const OutputView& view, PictureStore& store, TurnedPictures& turned);

  // Paints the bars around the canvas and the draws where they meet clip (everything
  // when null); leaves the renderer clipped to clip. lines: those the texts' layouts
  // point into.
  void paint(const std::vector<DrawOp>& ops, const std::vector<TextCache::Line>& lines, const SDL_Rect* clip);

  // A texture and how it is drawn.
  struct Picture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // no transparent pixel
    SDL_Color colour{255, 255, 255, 255};
    // The parts with no transparent pixel (may be null), copied from twin where there is one.
    const SolidParts* solid = nullptr;
    SDL_Texture* twin = nullptr;
    // Where its pixels show, as a share of its width and height (the rest is clear).
    double inkLeft = 0, inkTop = 0, inkRight = 1, inkBottom = 1;
  };
  // Whether discs can be drawn here (their soft texture was made).
  bool drawsDiscs() const { return disc_.made(); }
  // Draws the picture so that it fills the placement's rectangle.
  void drawAbout(const Picture& picture, const Placement& at);

 private:
  void paintSprite(const rt::SpriteDraw& d, SpriteSlot& s);
  void paintText(const rt::TextDraw& d, const TextLayout& layout, const std::vector<TextCache::Line>& lines);
  void paintBar(const rt::BarDraw& d);
  void paintDisc(const rt::DiscDraw& d);
  // Fills the canvas with black unless something has been drawn over it this paint.
  void fillArea();
  // Blends a picture's own pixels (its w x h texture) at (x, y) straight onto the window
  // (TintBlend), only where they show, where it can; false: SDL must.
  bool blendOwn(const Picture& picture, int x, int y, int w, int h);
  // Drawn pixel for pixel: at its own size and the scale it was made at.
  bool ownSize(double xs, double ys) const { return xs == 1 && ys == 1 && store_.rasterScale() == view_.scale; }

  const RenderTarget& target_;
  const OutputView& view_;
  PictureStore& store_;
  TurnedPictures& turned_;
  SoftDisc disc_;
  SDL_Rect clip_{};  // of the paint under way, output pixels
  bool areaUnfilled_ = false;
  // A turned picture's quad, split into a grid where one quad would overflow SDL's
  // software triangles: a tile's side squared times the texture's side stays under
  // kTriangleLimit (SDL overflows past 2^31 / 4).
  static constexpr double kTriangleLimit = 3.0e8;
  std::vector<SDL_Vertex> quadVertices_;
  std::vector<int> quadIndices_;
  TurnedQuad turnedQuad_;               // blends such a quad on the software renderer
  std::vector<SDL_Rect> partsScratch_;  // what drawAbout blends of a picture with solid parts
};

}  // namespace platform
