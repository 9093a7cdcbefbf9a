#pragma once
// The desktop game: the real game in a window, with sound, the user's save folder and the
// stand-in advertisements. Frames are paced by sleeping; a minimised window pauses the
// game, as a phone app does in the background.
#include <cstdint>
#include <optional>

namespace app {

struct DesktopOptions {
  long quitAfterFrames = -1;     // for smoke tests: end cleanly after this many frames
  std::optional<uint64_t> seed;  // for measuring: the same random play every run
};

int runDesktop(const DesktopOptions& options);
int desktopMain(int argc, char** argv);

}  // namespace app
