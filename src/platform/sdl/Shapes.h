#pragma once
// Filled shapes SDL's renderer lacks, drawn as triangles so they blend and anti-alias
// the same on every renderer, and the soft disc of particles.
#include <SDL2/SDL.h>

#include "platform/sdl/SdlHandles.h"

namespace platform {

void fillCircle(SDL_Renderer* r, float cx, float cy, float radius, SDL_Color c);
void fillRoundedRect(SDL_Renderer* r, SDL_FRect rect, float radius, SDL_Color c);
// A cross of two bars, as on a close button.
void drawCross(SDL_Renderer* r, float cx, float cy, float halfSize, float thickness, SDL_Color c);

// A white disc, opaque at its heart and fading to nothing at its rim (RGBA32); tint it
// when drawing.
SurfacePtr makeSoftDisc(int size);

}  // namespace platform
