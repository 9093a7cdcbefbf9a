#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Whether an OpenGL renderer is drawn by a rasteriser on the processor (Mesa's llvmpipe
// and softpipe, as on a machine without a graphics card or under a virtual screen).
bool drawnBySoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).find("opengl") == std::string::npos)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  const std::string renderer_name(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (renderer_name.find(soft) != std::string::npos) return true;
  return false;
}

// Whether an accelerated renderer can be drawn by a graphics card here. On Linux a card
// shows as a device under /dev/dri; without one, OpenGL would be emulated on the
// processor, so it is not even started (loading and starting it costs a tenth of a
// second and tens of megabytes).
bool graphicsCardPossible() {
#ifdef __linux__
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::string(driver) == "x11" || std::string(driver) == "wayland" || std::string(driver) == "kmsdrm")) {
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec);
  }
#endif
  return true;
}

}  // namespace

SdlWindow::SdlWindow(const rt::AssetCatalog& assets, const char* title) : sdl_(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL would grab the pointer on every press and free it on every release, each a round
  // trip to the display server: nearly half the frame when tapping hard. A press carried
  // out of the window is let go where the window loses the pointer instead.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // Start as large as comfortably fits the desktop, never larger than the canvas itself.
  const auto desk = desktopSize();
  // Shaped like a tall phone: the canvas and its banner bands fill it.
  constexpr double tall = kCanvasHeight + 2 * kBannerBand;
  const double fit = std::min({1.0, 0.8 * desk.height / tall, 0.9 * desk.width / kCanvasWidth});
  const int w = std::max(1, int(kCanvasWidth * fit)), h = std::max(1, int(tall * fit));
  window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());

  if (graphicsCardPossible()) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (renderer_ && drawnBySoftwareGl(renderer_.get())) {
    // OpenGL emulated on the processor costs several times what SDL's own software
    // renderer does, and the window's frame would go through it again: use SDL's.
    renderer_.reset();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  accelerated_ = renderer_ != nullptr;
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());

  canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), assets, true);
  refreshOutput();
}

SdlWindow::~SdlWindow() {
  canvas_.reset();
}

rt::DisplaySize SdlWindow::desktopSize() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) == 0 && m.w > 0 && m.h > 0) return {m.w, m.h};
  return {kCanvasWidth, kCanvasHeight};
}

void SdlWindow::refreshOutput() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  letterbox_ = Letterbox::fit(w, h);
  canvas_->setOutput(letterbox_);
  canvas_->invalidate();  // a resized window's pixels are new
}

void SdlWindow::keepScreenOn() {
  SDL_DisableScreenSaver();
}

rt::DisplaySize SdlWindow::displaySize() const {
  return {letterbox_.outputWidth, letterbox_.outputHeight};
}

void SdlWindow::pollEvents(const WindowEvents& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e, events);
}

void SdlWindow::pointer(PointerAction action, double windowX, double windowY, const WindowEvents& events) {
  if (!events.pointer) return;
  // Mouse positions are in window coordinates, which differ from pixels on HiDPI screens.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  const double ox = ww > 0 ? windowX * letterbox_.outputWidth / ww : windowX;
  const double oy = wh > 0 ? windowY * letterbox_.outputHeight / wh : windowY;
  const auto c = letterbox_.toCanvas(ox, oy);
  events.pointer(PointerEvent{action, c.x, c.y, int(ox), int(oy), 0});
}

void SdlWindow::finger(PointerAction action, const SDL_TouchFingerEvent& f, const WindowEvents& events) {
  if (f.touchId == SDL_MOUSE_TOUCHID || !events.pointer) return;  // made up from the mouse
  const auto c = letterbox_.fromNormalised(f.x, f.y);
  events.pointer(PointerEvent{action, c.x, c.y, int(f.x * letterbox_.outputWidth), int(f.y * letterbox_.outputHeight),
                              std::int64_t(f.fingerId) + 1});
}

void SdlWindow::setBackground(bool background, const WindowEvents& events) {
  // Minimising and leaving for the background both arrive on phones: report one change.
  if (background == background_) return;
  background_ = background;
  canvas_->invalidate();
  const auto& cb = background ? events.minimised : events.restored;
  if (cb) cb();
}

void SdlWindow::handleEvent(const SDL_Event& e, const WindowEvents& events) {
  switch (e.type) {
    case SDL_QUIT:
      if (events.quit) events.quit();
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;  // a held key is one press
      const SDL_Keycode key = e.key.keysym.sym;
      if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && events.back) events.back();
      if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && events.enter) events.enter();
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;  // touch reports itself
      // A release after the press was let go on leaving is not a second release.
      if (e.type == SDL_MOUSEBUTTONUP && !mouseHeld_) break;
      mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, e.button.x, e.button.y, events);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(PointerAction::Move, e.motion.x, e.motion.y, events);
      break;
    case SDL_FINGERDOWN:
      finger(PointerAction::Down, e.tfinger, events);
      break;
    case SDL_FINGERUP:
      finger(PointerAction::Up, e.tfinger, events);
      break;
    case SDL_FINGERMOTION:
      finger(PointerAction::Move, e.tfinger, events);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          refreshOutput();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          // Released outside, as a captured pointer would have been: no button under it.
          if (mouseHeld_) {
            mouseHeld_ = false;
            pointer(PointerAction::Up, -1, -1, events);
          }
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          canvas_->invalidate();  // what was shown may be gone
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          setBackground(true, events);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          setBackground(false, events);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setBackground(true, events);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(false, events);
      break;
    default:
      break;
  }
}

}  // namespace platform
