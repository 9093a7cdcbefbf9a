#include "app/DesktopApp.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "app/WindowGame.h"
#include "platform/FileStorage.h"
#include "platform/FolderLock.h"
#include "platform/SaveWriter.h"
#include "screens/main/ExitDialog.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 30);

std::filesystem::path saveFolder() {
  // The XDG rule takes an empty XDG_DATA_HOME as unset; SDL would save at the root instead.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && !*data) ::unsetenv("XDG_DATA_HOME");
  char* pref = SDL_GetPrefPath("crumbeak", "crumbeak");
  std::filesystem::path dir = pref ? pref : ".";
  SDL_free(pref);
  return dir.has_filename() ? dir : dir.parent_path();  // named without SDL's closing "/"
}

// The system ending the game (a shutdown, a logout, Ctrl-C) is not the window's close
// button: it asks nothing and saves before the game goes.
volatile std::sig_atomic_t endedBySystem = 0;
void onEndSignal(int) {
  endedBySystem = 1;
}

// A message box waits for someone to close it: shown where no one sees it (a virtual
// screen, a test machine) it would hold the failed game open forever. It is shown only
// when the message cannot be read on a terminal and a desktop session is there to show it.
bool someoneSeesABox() {
  if (isatty(STDERR_FILENO)) return false;  // the message is already in front of them
#ifdef __linux__
  for (const char* v : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(v); value && *value) return true;
  return false;
#else
  return true;
#endif
}

void fail(const std::string& message) {
  std::cerr << "crumbeak: " << message << "\n";
  if (someoneSeesABox()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crumbeak", message.c_str(), nullptr);
}

}  // namespace

int runDesktop(const DesktopOptions& options) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // else SDL turns them into the close button
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, onEndSignal);
  // Before anything shows: a second copy on the same saves writes nothing at all.
  const auto folder = saveFolder();
  platform::FolderLock lock(folder);
  if (lock.state() == platform::FolderLock::State::Taken) {
    fail("Crumbeak is already running, with its saves in " + folder.string() + ". Play on in that window.");
    return 1;
  }
  if (lock.state() == platform::FolderLock::State::Unavailable) {
    // Unlocked, it could overwrite the game of a copy that runs on the folder.
    fail("Crumbeak cannot start: " + lock.why() + ".");
    return 1;
  }
  try {
    platform::FileStorage disk(folder);
    disk.removeLeftovers();
    platform::SaveWriter storage(disk);  // saves reach the disk off the game thread
    WindowGame session(storage, options.seed);
    std::cerr << "crumbeak: saves in " << disk.dir().string() << "\n";
    session.events().minimised = [&session] { session.pause(); };
    session.events().restored = [&session] { session.resume(); };

    long frames = 0;
    auto next = Clock::now();
    while (!session.window().quitRequested()) {
      if (endedBySystem) {
        game::leaveNow(session.world());
        break;
      }
      session.pollEvents();
      if (session.paused()) {
        SDL_WaitEventTimeout(nullptr, 200);  // asleep until something happens
        next = Clock::now();
        continue;
      }
      session.frame(std::chrono::duration<double>(kFrame).count());
      if (options.quitAfterFrames >= 0 && ++frames >= options.quitAfterFrames) break;
      next += kFrame;
      const auto now = Clock::now();
      if (next < now - 5 * kFrame) next = now;  // after a stall, do not race to catch up
      std::this_thread::sleep_until(next);
    }
    session.audio().stopAll();
    if (!storage.flush()) std::cerr << "crumbeak: the last save did not reach the disk; the previous save is kept\n";
    const auto& painted = session.window().canvas().paintCounts();
    std::cerr << "crumbeak: frames painted whole " << painted.whole << ", in part " << painted.partial
              << ", not at all " << painted.skipped << "; pictures made " << painted.pictures << ", turned "
              << painted.turned << "\n";
    return 0;
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  }
}

int desktopMain(int argc, char** argv) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quit-after" && i + 1 < argc) {
      options.quitAfterFrames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && i + 1 < argc) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::cerr << "usage: crumbeak [--quit-after FRAMES] [--seed N]\n";
      return 2;
    }
  }
  return runDesktop(options);
}

}  // namespace app
