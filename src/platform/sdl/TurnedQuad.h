#pragma once
// A large picture drawn turned or scaled as a textured mesh, faded, on the software
// renderer: SDL picks each pixel's texel cheaply but blends it through its general
// per-pixel path, converting formats pixel by pixel. Here SDL only picks the texels (a
// plain copy into a clear scratch picture) and we blend them with SDL's own arithmetic
// for meshes, so the window gets SDL's pixels to the bit at a fraction of the cost.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace platform {

class TurnedQuad {
 public:
  // Draws the mesh as SDL_RenderGeometry does with the texture blended, every vertex of
  // colour, onto out (the surface renderer draws on), within clip. False when it cannot
  // here (another texture format, no scratch); the caller then lets SDL draw it.
  bool draw(SDL_Renderer* renderer, SDL_Surface* out, SDL_Texture* tex, std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices, SDL_Color colour, const SDL_Rect& clip);

 private:
  TexturePtr picks_;  // the texels SDL picked, as large as out; clear outside the mesh
  int width_ = 0, height_ = 0;
  std::vector<Uint32> read_;  // the mesh's rectangle of picks_, read back
};

// Blends w x h ARGB8888 texels (pitch bytes a row) at (x, y) of out (RGB888 or
// ARGB8888), each channel times colour over 255, as SDL blends a textured mesh (and a
// tinted copy). whiteTexels: every texel's colour is white (a soft disc), which is cheaper.
void blendMeshTexels(const Uint32* texels, int pitch, int w, int h, SDL_Color colour, SDL_Surface* out, int x, int y,
                     bool whiteTexels = false);

}  // namespace platform
