/*
 * Builds a game and its world on headless services and runs them in steps of a thirtieth of a
 * second. The constructor and restart both go through start, which remakes game and world while
 * the audio, clock, ads and canvas objects live on. canvasCentre turns a live element into a point
 * in canvas coordinates.
 */
#include "app/sim/HeadlessGame.h"

namespace sim {

std::optional<std::pair<double, double>> canvasCentre(const rt::World& w, const std::string& kind, int index) {
  int seen = 0;
  for (const rt::Element* e : w.byKind(kind)) {
    // Dead elements are passed over before seen++ runs, so index 1 among live, dead, live picks
    // the third.
    if (!e->alive() || seen++ != index) continue;
    double cx = e->x, cy = e->y;
    if (const auto* s = e->spriteInfo()) {
      cx += ((s->boxLeft + s->boxRight) / 2 - s->originX) * e->xscale;
      cy += ((s->boxTop + s->boxBottom) / 2 - s->originY) * e->yscale;
    }
    return std::pair{cx - w.viewX, cy - w.viewY};
  }
  return std::nullopt;
}

HeadlessGame::HeadlessGame(const rt::AssetCatalog& assets, Options options)
    : assets_(assets), options_(std::move(options)), audio_(assets), storage_(options_.saveDir) {
  clock_.reading = options_.clock;
  start();
}

void HeadlessGame::start() {
  // The old world goes first, as it was set up on the game replaced next.
  world_.reset();
  game_ = std::make_unique<game::Game>();
  rt::Storage* storage = options_.storage ? options_.storage : &storage_;
  rt::Services services{&audio_, &clock_, storage, &device_, ads_.services(options_.platform)};
  world_ = std::make_unique<rt::World>(assets_, services);
  // Fixed before set-up, so that random draws made there repeat too.
  if (options_.seed) world_->random().fixSeed(*options_.seed);
  game::setUpWorld(*world_, *game_);
  world_->start();
}

void HeadlessGame::restart() {
  audio_.stopAll();
  start();
}

void HeadlessGame::frames(int n) {
  frames(n, canvas_);
}

void HeadlessGame::frames(int n, rt::Canvas& canvas) {
  for (int i = 0; i < n; ++i) {
    world_->runFrame(canvas);
    audio_.advance(1.0 / 30);
  }
}

}  // namespace sim
