#pragma once
// A small picture, tinted and faded, blended straight onto the window's pixels: the
// work of SDL's software renderer for one faded copy (tint into a texture, then SDL's
// per-pixel blend), done in one pass, four pixels at a time (eight with AVX2). It gives
// SDL's own pixels, to the bit, as SDL blends on x86-64.
#include <SDL2/SDL.h>

namespace platform {

// Whether blendTinted is built here (x86-64; elsewhere SDL does the work).
bool tintBlendBuilt();

// Blends src (ARGB8888), each channel times tint over 255, at (x, y) of dst (RGB888 or
// ARGB8888), within clip, at most mostAtOnce (4 or 8) pixels at a time: the same pixels
// either way, which the tests check.
void blendTinted(const SDL_Surface* src, SDL_Color tint, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                 int mostAtOnce = 8);
// The same from w x h ARGB8888 pixels, pitch bytes a row.
void blendTinted(const void* pixels, int pitch, int w, int h, SDL_Color tint, SDL_Surface* dst, int x, int y,
                 const SDL_Rect& clip, int mostAtOnce = 8);

}  // namespace platform
