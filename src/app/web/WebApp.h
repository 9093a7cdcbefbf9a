#pragma once
// The game in a browser tab: the same game, window, canvas, sound and stand-in
// advertisements as the desktop, driven by the browser's animation frames instead of a
// loop of its own, with saves in the browser's storage.
namespace app {

// Starts the game and returns at once; the browser then calls the frame step.
int webMain();

}  // namespace app
