#pragma once
#include <filesystem>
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

// Returns an error message, or an empty string on success.
std::string render(const Options& options);

// Parses "ASSET_ROOT OUT.png [FILTER] [MAX_CELL]"; returns false on bad usage.
bool parseArgs(int argc, char** argv, Options& options);

}  // namespace contact_sheet
