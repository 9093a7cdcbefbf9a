/*
 * Collects a frame's draws in one list and, at endFrame(), swaps it with the list that readers
 * see. toJson() and replay() therefore work on the last finished frame, with its view position,
 * even while another is being recorded. Both dispatch on the kind of draw in the variant and keep
 * the drawing order.
 */
#include "platform/headless/RecordingCanvas.h"

namespace platform {
namespace {

nlohmann::json color(const rt::Color& c) {
  return {c.r, c.g, c.b};
}

const char* halignName(rt::HAlign a) {
  switch (a) {
    case rt::HAlign::Left:
      return "left";
    case rt::HAlign::Center:
      return "center";
    case rt::HAlign::Right:
      return "right";
  }
  // Reached only by a value outside the cases above.
  return "left";
}

struct ToJson {
  nlohmann::json& out;
  void operator()(const rt::SpriteDraw& d) {
    // A braced list of name and value pairs becomes one JSON object, appended to the array.
    out.push_back({{"sprite", d.sprite},
                   {"image", d.image},
                   {"x", d.x},
                   {"y", d.y},
                   {"xscale", d.xscale},
                   {"yscale", d.yscale},
                   {"angle", d.angle},
                   {"alpha", d.alpha},
                   {"blend", color(d.blend)}});
  }
  void operator()(const rt::TextDraw& d) {
    out.push_back({{"text", d.text},
                   {"font", d.font},
                   {"x", d.x},
                   {"y", d.y},
                   {"halign", halignName(d.halign)},
                   {"xscale", d.xscale},
                   {"yscale", d.yscale},
                   {"angle", d.angle},
                   {"alpha", d.alpha},
                   {"color", color(d.color)}});
  }
  void operator()(const rt::BarDraw& d) {
    out.push_back({{"bar", d.value}, {"x", d.x}, {"y", d.y}, {"w", d.w}, {"h", d.h}});
  }
  // std::visit needs an overload for every kind in the variant, so this one stays although discs
  // add nothing.
  void operator()(const rt::DiscDraw&) {}
};

}  // namespace

void RecordingCanvas::beginFrame(double viewX, double viewY) {
  // After the swap this list holds an older frame, which must go before new draws are appended.
  current_.clear();
  viewX_ = viewX;
  viewY_ = viewY;
}

void RecordingCanvas::endFrame() {
  std::swap(current_, last_);
  lastViewX_ = viewX_;
  lastViewY_ = viewY_;
}

nlohmann::json RecordingCanvas::toJson() const {
  // Made an array explicitly, so a frame without draws gives [] and not null.
  auto out = nlohmann::json::array();
  ToJson visitor{out};
  for (const auto& e : last_) std::visit(visitor, e);
  return out;
}

void RecordingCanvas::replay(rt::Canvas& target) const {
  target.beginFrame(lastViewX_, lastViewY_);
  for (const auto& e : last_) {
    std::visit(
        [&](const auto& d) {
          using T = std::decay_t<decltype(d)>;
          if constexpr (std::is_same_v<T, rt::SpriteDraw>)
            target.sprite(d);
          else if constexpr (std::is_same_v<T, rt::TextDraw>)
            target.text(d);
          else if constexpr (std::is_same_v<T, rt::BarDraw>)
            target.bar(d);
          else
            target.disc(d);
        },
        e);
  }
  target.endFrame();
}

}  // namespace platform
