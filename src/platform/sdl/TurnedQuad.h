#pragma once
// A large picture drawn turned or scaled as a textured mesh, faded, on the software
// renderer: SDL blends it through its general per-pixel path, converting formats pixel by
// pixel. Here each pixel's texel is picked as SDL picks it, only along the rows each
// triangle covers, and blended at once with SDL's own arithmetic for meshes, so the
// window gets SDL's pixels to the bit at a fraction of the cost. A texture that cannot be
// read, or a mesh SDL would draw otherwise, has its texels picked by SDL (a plain copy
// into a clear scratch picture) and blended here.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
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
  // ax x + ay y + c at pixel (x, y): an edge's distance (inside when not negative, after
  // its bias), or a texel coordinate times the area.
  struct Linear {
    std::int64_t ax = 0, ay = 0, c = 0;
  };
  struct Edge : Linear {
    int bias = 0;  // -1 where pixels on the edge belong to the neighbour
  };
  struct Triangle {
    std::array<Edge, 3> edges;
    Linear u, v;
    std::int64_t area = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // the pixels SDL visits
  };
  // The mesh's triangles as SDL places them; false where SDL would draw it otherwise.
  bool meshTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, int texW, int texH);
  // Picks each row's texels from the triangles (a later one over an earlier, as SDL
  // draws them) and blends the row.
  void blendPicked(const Uint32* texels, int pitch, SDL_Color colour, SDL_Surface* out, const SDL_Rect& box);
  bool drawPickedBySdl(SDL_Renderer* renderer, SDL_Surface* out, SDL_Texture* tex, std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices, SDL_Color colour, const SDL_Rect& box);

  std::vector<Triangle> triangles_;
  Uint32 readAhead_ = 0;
  SDL_Rect texels_{};        // the texels they reach: x and y from, w and h up to, not included
  std::vector<Uint32> row_;  // a row's picked texels, clear where no triangle covers it
  TexturePtr picks_;         // the texels SDL picked, as large as out; clear outside the mesh
  int width_ = 0, height_ = 0;
  std::vector<Uint32> read_;  // the mesh's rectangle of picks_, read back
};

// Blends w x h ARGB8888 texels (pitch bytes a row) at (x, y) of out (RGB888 or
// ARGB8888), each channel times colour over 255, as SDL blends a textured mesh (and a
// tinted copy). whiteTexels: every texel's colour is white (a soft disc), which is cheaper.
// At most mostAtOnce (4, or 8 where the processor has AVX2) pixels at a time: the same
// pixels either way, which the tests check.
void blendMeshTexels(const Uint32* texels, int pitch, int w, int h, SDL_Color colour, SDL_Surface* out, int x, int y,
                     bool whiteTexels = false, int mostAtOnce = 8);

}  // namespace platform
