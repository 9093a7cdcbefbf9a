#include "app/sim/HeadlessGame.h"

namespace sim {

HeadlessGame::HeadlessGame(const rt::AssetCatalog& assets, Options options)
    : assets_(assets), options_(std::move(options)), audio_(assets), storage_(options_.saveDir) {
  clock_.reading = options_.clock;
  start();
}

void HeadlessGame::start() {
  world_.reset();
  game_ = std::make_unique<game::Game>();
  rt::Services services{&audio_, &clock_, &storage_, &device_, ads_.services(options_.platform)};
  world_ = std::make_unique<rt::World>(assets_, services);
  if (options_.seed) world_->random().fixSeed(*options_.seed);
  game::setUpWorld(*world_, *game_);
  world_->start();
}

void HeadlessGame::restart() {
  audio_.stopAll();
  start();
}

void HeadlessGame::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world_->runFrame(canvas_);
    audio_.advance(1.0 / 30);
  }
}

}  // namespace sim
