#include "app/DesktopApp.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "app/SaveCommands.h"
#include "app/WindowGame.h"
#include "platform/FileStorage.h"
#include "platform/FolderLock.h"
#include "platform/SaveWriter.h"
#include "runtime/ReadNumber.h"
#include "screens/main/ExitDialog.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 30);
constexpr std::uint64_t kMaxFrames = 1000000000000;  // a thousand years of play

std::filesystem::path saveFolder() {
  // The XDG rule ignores an XDG_DATA_HOME that is empty or relative: SDL would save at the
  // root, or in whatever folder the game was started from.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] != '/') ::unsetenv("XDG_DATA_HOME");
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

namespace {

std::string helpText() {
  return "usage: crumbeak [OPTION...]\n"
         "Plays Crumbeak in a window, with its saves in the user's data folder\n"
         "(XDG_DATA_HOME, by default ~/.local/share, then crumbeak/crumbeak).\n"
         "\n"
         "  --seed N             the same random play every run (default: from the clock);\n"
         "                       N is " +
         rt::describeWhole(0) +
         "\n"
         "  --quit-after FRAMES  end cleanly after FRAMES frames, 30 a second (default: play until\n"
         "                       the window is closed); FRAMES is " +
         rt::describeWhole(0, kMaxFrames) +
         "\n"
         "\n"
         "Instead of playing (no window opens; --seed and --quit-after do nothing then):\n"
         "  --export FILE        write the saved game as a portable text to FILE, or print it (-)\n"
         "  --import FILE        show what the save in FILE (an export or a save file; - reads\n"
         "                       standard input) holds, ask, and make it the saved game, the one it\n"
         "                       replaces kept beside it; refused while the game runs on the saves\n"
         "  --yes                with --import: replace without asking (default: ask)\n"
         "  --backups            list the saves in the folder: the saved game, its backup, the dated\n"
         "                       backups and the saves kept aside, with their dates and purses\n"
         "  --help               this text\n"
         "\n"
         "Exit status: 0; 1 on an error, a refused import or a no, or when another copy runs on\n"
         "the saves; 2 on a bad command line.\n";
}

int usage(const std::string& why) {
  std::cerr << "crumbeak: " << why << "\ntry crumbeak --help\n";
  return 2;
}

}  // namespace

int desktopMain(int argc, char** argv) {
  DesktopOptions options;
  std::optional<SaveCommandOptions> command;
  bool yes = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--quit-after" || arg == "--seed" || arg == "--export" || arg == "--import";
    if (takesValue && i + 1 >= argc) return usage(arg + " needs a value");
    if (arg == "--export" || arg == "--import" || arg == "--backups") {
      if (command) return usage(arg + ": one of --export, --import and --backups at a time");
      command = SaveCommandOptions{arg == "--export"   ? SaveCommand::Export
                                   : arg == "--import" ? SaveCommand::Import
                                                       : SaveCommand::Backups,
                                   arg == "--backups" ? "" : argv[++i]};
      if (command->command != SaveCommand::Backups && command->file.empty())
        return usage(arg + " needs a file, or - for standard " + (arg == "--export" ? "output" : "input"));
    } else if (arg == "--yes") {
      yes = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << helpText();
      return 0;
    } else if (arg == "--quit-after") {
      const std::string value = argv[++i];
      const auto frames = rt::readWholeNumber(value, 0, kMaxFrames);
      if (!frames) return usage("--quit-after " + value + ": takes " + rt::describeWhole(0, kMaxFrames));
      options.quitAfterFrames = static_cast<long>(*frames);
    } else if (arg == "--seed") {
      const std::string value = argv[++i];
      options.seed = rt::readWholeNumber(value, 0);
      if (!options.seed) return usage("--seed " + value + ": takes " + rt::describeWhole(0));
    } else {
      return usage("unknown option " + arg);
    }
  }
  if (yes && (!command || command->command != SaveCommand::Import)) return usage("--yes goes with --import");
  if (command) {
    // --seed and --quit-after shape a game played, and none is here.
    command->yes = yes;
    return runSaveCommand(*command, saveFolder());
  }
  return runDesktop(options);
}

}  // namespace app
