#include "app/WindowGame.h"

#include "game/GameWorld.h"
#include "game/Keys.h"
#include "screens/main/ExitDialog.h"

namespace app {

WindowGame::WindowGame(rt::Storage& storage, std::optional<std::uint64_t> seed)
    : assets_(rt::AssetCatalog::load(rt::defaultAssetRoot())),
      window_(assets_),
      audio_(assets_),
      ads_(
          assets_.fonts().at("font6").file, [this] { return window_.displaySize(); },
          [this](rt::Notice n) { world_->notify(std::move(n)); }) {
  world_ = std::make_unique<rt::World>(assets_, rt::Services{&audio_, &clock_, &storage, &window_, ads_.services()});
  if (seed) world_->random().fixSeed(*seed);
  game::setUpWorld(*world_, game_);
  world_->start();
  window_.canvas().setOverlay([this](SDL_Renderer* r, int w, int h) { ads_.draw(r, w, h); },
                              [this](int w, int h) {
                                return platform::SdlCanvas::OverlayState{ads_.look(), ads_.drawnArea(w, h)};
                              });

  // The stand-in advertisements take the pointer first, and the keys while they cover the
  // game (back closes a card, as on a phone); the close button asks whether to leave;
  // Escape, back and Enter do what game/Keys says.
  events_.pointer = [this](const platform::PointerEvent& p) {
    if (ads_.handlePointer(p.action, p.outputX, p.outputY)) return;
    if (p.action == platform::PointerAction::Down)
      world_->pointerDown(p.x, p.y);
    else if (p.action == platform::PointerAction::Up)
      world_->pointerUp(p.x, p.y);
    else
      world_->pointerMove(p.x, p.y);
  };
  events_.quit = [this] { game::askToLeave(*world_, true); };
  events_.back = [this] {
    if (!ads_.pressBack()) game::pressBack(*world_);
  };
  events_.enter = [this] {
    if (!ads_.covering()) game::pressEnter(*world_);
  };
}

void WindowGame::frame(double seconds, rt::Canvas& canvas) {
  ads_.update(seconds);
  // draw() shows the world without advancing it, so no logic frame passes under the advertisement.
  if (ads_.covering())
    world_->draw(canvas);
  else
    world_->runFrame(canvas);
}

void WindowGame::pause() {
  paused_ = true;
  audio_.pauseAll();
}

void WindowGame::resume() {
  paused_ = false;
  audio_.resumeAll();
}

}  // namespace app
