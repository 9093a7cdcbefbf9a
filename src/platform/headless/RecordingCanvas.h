#pragma once
// A canvas that keeps every drawing request of the last frame, in order, so tests and the
// simulator can read what the game drew and replay it onto a real canvas for a screenshot.
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "runtime/Canvas.h"

namespace platform {

class RecordingCanvas : public rt::Canvas {
 public:
  using Entry = std::variant<rt::SpriteDraw, rt::TextDraw, rt::BarDraw, rt::DiscDraw>;

  void beginFrame(double viewX, double viewY) override;
  void sprite(const rt::SpriteDraw& d) override { current_.push_back(d); }
  void text(const rt::TextDraw& d) override { current_.push_back(d); }
  void bar(const rt::BarDraw& d) override { current_.push_back(d); }
  void disc(const rt::DiscDraw& d) override { current_.push_back(d); }
  void endFrame() override;

  const std::vector<Entry>& lastFrame() const { return last_; }
  double viewX() const { return lastViewX_; }
  double viewY() const { return lastViewY_; }
  // The last frame's pictures, texts and bars as JSON (particles are left out).
  nlohmann::json toJson() const;
  void replay(rt::Canvas& target) const;

 private:
  std::vector<Entry> current_, last_;
  double viewX_ = 0, viewY_ = 0, lastViewX_ = 0, lastViewY_ = 0;
};

}  // namespace platform
