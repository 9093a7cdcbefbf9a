#include "screens/main/SolidBlock.h"

namespace game {
namespace {

constexpr double kPictureSize = 40;  // spr_solid, its origin in the middle

// Room boxes: the counter's top either side of the fryer, and the inflatable chick. The
// counter leaves a gap under the fryer: a piece bounces back the way it came, into the
// fryer and on below it, and would otherwise bounce between the counter and the fryer.
struct Box {
  double left, top, right, bottom;
};
constexpr Box kScenery[] = {{206, 614, 286, 632}, {474, 614, 538, 632}, {583, 545, 617, 670}};

}  // namespace

void SolidBlock::onCreate() {
  sprite = "spr_solid";
  solid = true;
  visible = false;
}

void SolidBlock::onRestored() {
  placeSolidScenery(world());
}

void placeSolidScenery(rt::World& w) {
  auto blocks = w.all<SolidBlock>();
  for (std::size_t i = std::size(kScenery); i < blocks.size(); ++i) blocks[i]->destroy();
  for (std::size_t i = 0; i < std::size(kScenery); ++i) {
    const Box& b = kScenery[i];
    const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    auto& block = i < blocks.size() ? *blocks[i] : w.create<SolidBlock>(x, y);
    block.x = block.xprevious = x;
    block.y = block.yprevious = y;
    block.xscale = (b.right - b.left) / kPictureSize;
    block.yscale = (b.bottom - b.top) / kPictureSize;
  }
}

}  // namespace game
