#include "app/web/WebApp.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowGame.h"
#include "core/SaveGame.h"
#include "platform/web/WebStorage.h"
#include "runtime/DiscardingCanvas.h"
#include "runtime/Numbers.h"
#include "screens/main/ExitDialog.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// After a stall (a slow frame, a tab the browser throttled) the game goes on from where
// it was instead of racing through the missed frames.
constexpr double kMostOwedSeconds = 3 * kFrameSeconds;
// How much of an animation frame (one of 60 a second) may go on drawing and rasterising.
constexpr double kRasterSeconds = 0.010;
// A timer may fire a little before its frame is due (the browser's clock is coarse, and
// Emscripten rounds the wait down to whole milliseconds): that frame runs then, instead of
// one wake for nothing and another a millisecond later. The time owed carries the
// difference over, so the game still runs 30 frames a second.
constexpr double kEarlySeconds = 0.004;
// How often a game waiting for asset files looks whether they came.
constexpr int kWaitingMs = 50;

// Logic frames run since the page started, for the page's own test.
int logicFrames = 0;

// The bodies of EM_JS are JavaScript, which the code layout tool would mangle.
// clang-format off
// The page shows what went wrong in place of the game (index.html).
EM_JS(void, showFailure, (const char* message), {
  if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(message));
});
// The first frame is on the screen: the page takes its loading bar away.
EM_JS(void, showFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});
// The player said "yes" to leaving: the page says the game is saved and offers to play on.
EM_JS(void, showEnded, (), {
  if (Module.onGameEnded) Module.onGameEnded();
});

// Whether the browser has no WebGL, or draws it on the processor (SwiftShader, as Chromium
// does without a graphics card; Mesa's llvmpipe). Asked of a canvas of its own:
// the game's canvas can hold only the one kind of drawing context it first gets.
EM_JS(bool, drawnBySoftware, (), {
  try {
    const gl = document.createElement("canvas").getContext("webgl");
    if (!gl) return true;  // none at all: SDL's renderer falls back to software anyway
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name);
  } catch (e) {
    return false;
  }
});
// The player is in the shop, the intro behind them: the page asks the browser to keep its
// storage.
EM_JS(void, tellPlaying, (), {
  if (Module.onPlaying) Module.onPlaying();
});
// The page's own notes speak the game's language ("ko" or "en"), told at every change.
EM_JS(void, tellLanguage, (const char* code), {
  if (Module.onLanguage) Module.onLanguage(UTF8ToString(code));
});
// Copies areas of the window's surface (SDL's web layout: red, green, blue and an unused
// byte) to the page's canvas. SDL's own copy takes the whole surface for any area.
EM_JS(void, putCanvasAreas, (const void* pixels, int pitch, int w, int h, const void* rects, int n), {
  const sdl = Module.SDL2 || (Module.SDL2 = {});
  if (sdl.ctxCanvas !== Module.canvas) {
    // Asked first, so that these hold: an opaque canvas that may reach the screen without
    // waiting on the page's compositing, which costs the browser less at every changed frame.
    Module.canvas.getContext("2d", {alpha: false, desynchronized: true});
    sdl.ctx = Module.createContext(Module.canvas, false, true);
    sdl.ctxCanvas = Module.canvas;
  }
  if (!sdl.areas || sdl.areas.width !== w || sdl.areas.height !== h || sdl.areasCtx !== sdl.ctx) {
    sdl.areas = sdl.ctx.createImageData(w, h);
    sdl.areasCtx = sdl.ctx;
    sdl.areas32 = new Uint32Array(sdl.areas.data.buffer);
  }
  const out = sdl.areas32;
  for (let i = 0; i < n; ++i) {
    const r = (rects >> 2) + 4 * i;
    const x = Math.max(0, HEAP32[r]), y = Math.max(0, HEAP32[r + 1]);
    const x1 = Math.min(w, HEAP32[r] + HEAP32[r + 2]), y1 = Math.min(h, HEAP32[r + 1] + HEAP32[r + 3]);
    if (x1 <= x || y1 <= y) continue;
    for (let row = y; row < y1; ++row) {
      let from = ((pixels + row * pitch) >> 2) + x;
      for (let at = row * w + x, end = row * w + x1; at < end; ++at, ++from) out[at] = HEAPU32[from] | 0xff000000;
    }
    sdl.ctx.putImageData(sdl.areas, 0, 0, x, y, x1 - x, y1 - y);
  }
});
// A hidden page's sound stops whole: SDL's audio node would go on mixing silence.
EM_JS(void, suspendSound, (bool suspend), {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context) (suspend ? context.suspend() : context.resume()).catch(() => {});
});
// The page's asset files (asset_files.js): those still to come (which 0) or those that came
// in since the last call (which 1), one path under the asset folder a line, in two steps:
// the length, then the copy.
EM_JS(int, assetListLength, (int which), {
  const files = Module.crumbeakAssets || (Module.crumbeakAssets = {toCome: () => "", takeArrived: () => ""});
  files.told = which === 0 ? files.toCome() : files.takeArrived();
  return lengthBytesUTF8(files.told) + 1;
});
EM_JS(void, assetListCopy, (char* out, int size), {
  stringToUTF8(Module.crumbeakAssets.told, out, size);
  Module.crumbeakAssets.told = "";
});
// The game waits for these files (one a line): the page fetches them first and shows its
// loading picture until awaitDone().
EM_JS(void, awaitFiles, (const char* paths), {
  Module.crumbeakAssets.await(UTF8ToString(paths).split("\n"));
});
EM_JS(void, awaitDone, (), {
  Module.crumbeakAssets.awaitDone();
});
// clang-format on

enum AssetList { kToCome = 0, kArrived = 1 };

std::vector<std::string> assetList(AssetList which) {
  const int size = assetListLength(which);
  std::string text(std::size_t(size), '\0');
  assetListCopy(text.data(), size);
  text.resize(std::strlen(text.c_str()));
  std::vector<std::string> out;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

double nowSeconds() {
  return emscripten_get_now() / 1000;
}

class WebGame {
 public:
  // assetsToCome: the asset files the page is still loading.
  explicit WebGame(const std::vector<std::string>& assetsToCome) : game_(storage_, {}, assetsToCome) {
    game_.window().canvas().setPresent([](SDL_Surface* out, const SDL_Rect* rects, int n) {
      putCanvasAreas(out->pixels, out->pitch, out->w, out->h, rects, n);
    });
    SDL_AddEventWatch(&WebGame::watch, this);
    last_ = nowSeconds();
    owed_ = kFrameSeconds;  // the first animation frame draws at once
  }
  ~WebGame() { SDL_DelEventWatch(&WebGame::watch, this); }
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One call of the page's loop: the logic frames that fell due, each drawn.
  // Returns false once the game has ended.
  bool animationFrame() {
    const double now = nowSeconds();
    takeArrivals();
    if (game_.paused()) {  // hidden before the loop began: it stops at the next show
      last_ = now;
      return true;
    }
    if (waiting_ && !doneWaiting(now)) {
      last_ = now;
      wakeNext();
      return true;
    }
    owed_ = std::min(owed_ + (now - last_), kMostOwedSeconds);
    last_ = now;
    // The game runs 30 frames a second: a call with no logic frame due does nothing, once
    // nothing is left to make ahead (events wait for the next).
    if (!frameDue() && !picturesToMake_ && !soundsToDecode_) {
      wakeNext();
      return true;
    }
    leftSinceLastFrame_ = false;
    game_.pollEvents();
    auto& window = game_.window();
    while (frameDue() && !window.quitRequested()) {
      owed_ -= kFrameSeconds;
      // Only the last frame due is seen: the ones before it run their logic undrawn.
      rt::Canvas& canvas = frameDue() ? static_cast<rt::Canvas&>(unseen_) : window.canvas();
      game_.frame(kFrameSeconds, canvas);
      ++logicFrames;
      noteShopFrame();
      if (&canvas == &window.canvas() && !window.canvas().awaited().empty()) {
        startWaiting(window.canvas().awaited());
        break;
      }
      if (!drawnYet_ && &canvas == &window.canvas()) {
        drawnYet_ = true;
        showFirstFrame();
      }
    }
    if (waiting_) {
      wakeNext();
      return true;
    }
    const int language = rt::eq(game_.game().state.languagepick, 1) ? 1 : 0;
    if (language != toldLanguage_) {
      toldLanguage_ = language;
      tellLanguage(language == 1 ? "en" : "ko");
    }
    if (window.quitRequested()) {
      game_.audio().stopAll();
      return false;
    }
    // What is left of the frame rasterises pictures ahead of their first use, so that a
    // new screen does not wait for them (the logo screen leaves plenty of time), then
    // decodes the long sounds ahead of their first play.
    const double spent = nowSeconds() - now;
    if (drawnYet_ && spent < kRasterSeconds) {
      if (picturesToMake_)
        picturesToMake_ = window.canvas().preloadSome(kRasterSeconds - spent);
      else if (soundsToDecode_)
        soundsToDecode_ = game_.audio().decodeSome(kRasterSeconds - spent);
    }
    wakeNext();
    return true;
  }

 private:
  // A new game enters the intro from the shop's first frame: a second in the shop is past it.
  void noteShopFrame() {
    if (toldPlaying_) return;
    shopFrames_ = game_.world().room().name == game::kMainRoom ? shopFrames_ + 1 : 0;
    if (shopFrames_ < 30) return;  // a second
    toldPlaying_ = true;
    tellPlaying();
  }

  bool frameDue() const { return owed_ >= kFrameSeconds - kEarlySeconds; }

  // Asset files that came in since the last call: pictures and sounds are made of them, and
  // the loops that waited for them start.
  void takeArrivals() {
    const auto files = assetList(kArrived);
    if (files.empty()) return;
    auto& assets = game_.assets();
    for (const auto& file : files) assets.arrived(assets.root() / file);
    game_.audio().filesArrived();
    picturesToMake_ = soundsToDecode_ = true;
  }

  // A frame drew from files not in yet, and was not shown: the game waits, its sound with
  // it, behind the page's loading picture, until they are in (the page fetches them first).
  void startWaiting(const std::vector<std::filesystem::path>& files) {
    waiting_ = true;
    awaitedFiles_ = files;
    game_.audio().pauseAll();
    std::string paths;
    for (const auto& file : files) paths += file.lexically_relative(game_.assets().root()).generic_string() + "\n";
    paths.pop_back();
    awaitFiles(paths.c_str());
  }

  // Whether the files waited for are in; if so the game goes on from where it stopped.
  bool doneWaiting(double now) {
    for (const auto& file : awaitedFiles_)
      if (!game_.assets().isIn(file)) return false;
    waiting_ = false;
    awaitDone();
    game_.audio().resumeAll();
    last_ = now;
    owed_ = kFrameSeconds;  // drawn at once
    return true;
  }

  // Called by SDL the moment an event is sent, even while no frame runs: a hidden tab
  // gets no animation frames, and a closing one none ever again.
  static int watch(void* self, SDL_Event* e) {
    auto& g = *static_cast<WebGame*>(self);
    if (e->type == SDL_APP_TERMINATING) {
      g.leaving();
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN && !g.game_.paused()) {
      // A hidden tab pauses, as a minimised window does; its sound stops at once. On a
      // phone it may never come back (the system ends a page in the background without a
      // word), so the shop is saved as it goes on.
      // The loop stops with it: no calls at all until the tab shows again.
      g.game_.pause();
      suspendSound(true);
      game::saveGame(g.game_.world());
      emscripten_pause_main_loop();
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN && g.game_.paused()) {
      suspendSound(false);
      g.game_.resume();
      if (g.waiting_) g.game_.audio().pauseAll();  // still behind the loading picture
      // The time hidden is not owed: the game goes on from where it stopped.
      g.last_ = nowSeconds();
      g.owed_ = kFrameSeconds;
      g.game_.window().canvas().invalidate();
      emscripten_resume_main_loop();
    }
    return 1;
  }

  // While there is work to do ahead, every animation frame gives time for it. After
  // that the page wakes only when the next logic frame falls due, on a timer: an
  // animation loop costs the browser its work at every screen refresh, twice the game's
  // frames and more, even when the call does nothing.
  void wakeNext() {
    if (game_.paused()) return;
    if (waiting_) {  // to look for the files waited for
      emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kWaitingMs);
      return;
    }
    if (picturesToMake_ || soundsToDecode_) {
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
      return;
    }
    // Counted from the start of this call; a timer a little late costs nothing, as the
    // time owed carries over, and one a little early runs its frame (frameDue).
    const double wait = std::max(0.0, kFrameSeconds - owed_);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(std::ceil(wait * 1000)));
  }

  // The tab is closing or the page is being left (reload, another address): the player
  // cannot be asked, as when the system ends the desktop game, so the shop is saved as it
  // goes on and the game ends.
  void leaving() {
    if (leftSinceLastFrame_) return;  // the browser announces it more than once
    leftSinceLastFrame_ = true;
    game::leaveNow(game_.world());
  }

  platform::WebStorage storage_;
  WindowGame game_;
  rt::DiscardingCanvas unseen_;
  double last_ = 0, owed_ = 0;
  bool leftSinceLastFrame_ = false;
  bool drawnYet_ = false;
  int toldLanguage_ = -1;  // languagepick as the page last heard it
  int shopFrames_ = 0;     // logic frames in a row in the shop
  bool toldPlaying_ = false;
  bool picturesToMake_ = true;
  bool soundsToDecode_ = true;
  bool waiting_ = false;  // for awaitedFiles_, behind the loading picture
  std::vector<std::filesystem::path> awaitedFiles_;
};

void fail(const std::string& message) {
  std::cerr << "crumbeak: " << message << "\n";
  showFailure(message.c_str());
}

void animationFrame(void* arg) {
  auto* game = static_cast<WebGame*>(arg);
  bool goesOn = false;
  try {
    goesOn = game->animationFrame();
    if (!goesOn) showEnded();
  } catch (const std::exception& e) {
    fail(e.what());
  }
  if (goesOn) return;
  emscripten_cancel_main_loop();
  delete game;
}

}  // namespace

int webMain() {
  try {
    // Emulated WebGL costs several times what SDL's own software renderer does, as on the
    // desktop. SDL's renderer then draws into a 2D canvas, at one pixel to the page's pixel:
    // SDL's web build fills only a corner of a high-density canvas from software (as it did
    // in Firefox without WebGL, where SDL falls back to software by itself), and without a
    // graphics card four times the pixels would cost four times the time.
    if (drawnBySoftware()) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    }
    auto game = std::make_unique<WebGame>(assetList(kToCome));
    // Started on the browser's animation frames (fps 0), then woken as wakeNext says;
    // main returns and the page lives on.
    emscripten_set_main_loop_arg(animationFrame, game.release(), 0, false);
    return 0;
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  }
}

}  // namespace app

// For the page's script: the browser's back gesture is the phone's back key, and a page
// being closed or left is the app being ended from outside.
extern "C" {

EMSCRIPTEN_KEEPALIVE void crumbeak_back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
}

EMSCRIPTEN_KEEPALIVE int crumbeak_logic_frames() {
  return app::logicFrames;
}

EMSCRIPTEN_KEEPALIVE void crumbeak_leaving() {
  SDL_Event e{};
  e.type = SDL_APP_TERMINATING;
  SDL_PushEvent(&e);
}

}  // extern "C"
