#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace contact_sheet {

struct Options {
  std::filesystem::path assetRoot;  // holds sprites/manifest.json
  std::filesystem::path output;     // PNG to write
  std::string filter;               // only sprites whose name contains this (empty: all)
  double maxCell = 180;             // frames taller or wider than this are scaled down to it
  bool enlarge = false;             // also scale smaller frames up to maxCell
  int sheetWidth = 2400;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterises an SVG frame exactly as the game does (nanosvg through SDL_image) at w x h, as
// ARGB8888; null when the file cannot be read or drawn.
Surface rasterise(const std::filesystem::path& file, int w, int h);

// Returns an error message, or an empty string on success.
std::string render(const Options& options);

// Parses "ASSET_ROOT OUT.png [FILTER] [MAX_CELL]"; returns false on bad usage.
bool parseArgs(int argc, char** argv, Options& options);

}  // namespace contact_sheet
