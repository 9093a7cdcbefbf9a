#pragma once
// A canvas that draws nothing: for frames whose logic must run (drawing handlers create
// elements too) but whose picture nobody will see, and for measuring the logic alone. It
// says it keeps nothing, so pure drawing work (a picture's draw, a trail, the purse's
// figure) is skipped.
#include "runtime/Canvas.h"

namespace rt {

class DiscardingCanvas : public Canvas {
 public:
  void beginFrame(double, double) override {}
  void sprite(const SpriteDraw&) override {}
  void text(const TextDraw&) override {}
  void bar(const BarDraw&) override {}
  void disc(const DiscDraw&) override {}
  void endFrame() override {}
  bool keepsDrawing() const override { return false; }
};

}  // namespace rt
