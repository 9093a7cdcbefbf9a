#pragma once
// The desktop window: a resizable portrait window whose renderer draws the letterboxed
// canvas, the event pump that turns mouse and touch into canvas-space pointer events,
// and the device services a window can answer.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Pointer.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlHandles.h"
#include "runtime/Services.h"

namespace platform {

// What the pump reports; leave a callback empty to ignore that event.
struct WindowEvents {
  std::function<void(const PointerEvent&)> pointer;
  std::function<void()> quit;       // the window's close button
  std::function<void()> back;       // Escape, or a phone's back key
  std::function<void()> enter;      // Enter, on the keyboard or its number pad
  std::function<void()> minimised;  // minimised or sent to the background
  std::function<void()> restored;   // back from either
};

class SdlWindow : public rt::Device {
 public:
  // Throws std::runtime_error when there is no video or no renderer at all.
  explicit SdlWindow(const rt::AssetCatalog& assets, const char* title = "Crumbeak");
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlCanvas& canvas() { return *canvas_; }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  SDL_Window* window() const { return window_.get(); }
  bool accelerated() const { return accelerated_; }
  const Letterbox& letterbox() const { return letterbox_; }

  // Handles every waiting event.
  void pollEvents(const WindowEvents& events);
  // One event (pollEvents uses it; tests feed it directly).
  void handleEvent(const SDL_Event& e, const WindowEvents& events);
  // Reads the output size again and places the canvas for it (done on every resize).
  void refreshOutput();

  // rt::Device. The display is the window: its size in output pixels, which is what
  // the stand-in banner is placed in.
  void keepScreenOn() override;
  rt::DisplaySize displaySize() const override;
  void requestQuit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The desktop's usable area, in screen coordinates.
  static rt::DisplaySize desktopSize();

 private:
  void pointer(PointerAction action, double windowX, double windowY, const WindowEvents& events);
  void finger(PointerAction action, const SDL_TouchFingerEvent& f, const WindowEvents& events);
  void setBackground(bool background, const WindowEvents& events);

  SdlSubsystems sdl_;
  TtfLibrary ttf_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<SdlCanvas> canvas_;  // before the renderer goes
  Letterbox letterbox_;
  bool accelerated_ = false;
  bool background_ = false;
  bool mouseHeld_ = false;  // the left button went down in the window and is not yet let go
  bool quitRequested_ = false;
};

}  // namespace platform
