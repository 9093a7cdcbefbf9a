#pragma once
// The catalogue of every picture, sound and font the game may use, read once at start-up.
// A missing or malformed entry stops start-up with an AssetError that names the file.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 1, height = 1;
  double originX = 0, originY = 0;
  // Bounding box for input and overlaps, in picture pixels relative to the top-left corner.
  double boxLeft = 0, boxTop = 0, boxRight = 1, boxBottom = 1;
  bool turns = false;  // drawn turned in play: a canvas may make its turns ahead
  std::vector<std::filesystem::path> framePaths;
};

struct FontInfo {
  std::string name;
  std::filesystem::path file;
  int size = 24;
  std::filesystem::path fallback;  // for characters the face lacks; empty: none
};

class AssetCatalog {
 public:
  // Reads root/sprites/manifest.json, root/sounds/*.wav (or .ogg) and root/fonts/fonts.json.
  static AssetCatalog load(const std::filesystem::path& root);

  const SpriteInfo* sprite(const std::string& name) const;
  const std::map<std::string, SpriteInfo>& sprites() const { return sprites_; }
  const std::map<std::string, std::filesystem::path>& sounds() const { return sounds_; }
  const std::map<std::string, FontInfo>& fonts() const { return fonts_; }
  const std::filesystem::path& root() const { return root_; }

  // For tests: a catalogue built in code.
  void addSprite(SpriteInfo info) { sprites_[info.name] = std::move(info); }
  void addSound(const std::string& name, std::filesystem::path path = {}) { sounds_[name] = std::move(path); }
  void addFont(FontInfo info) { fonts_[info.name] = std::move(info); }

 private:
  std::filesystem::path root_;
  std::map<std::string, SpriteInfo> sprites_;
  std::map<std::string, std::filesystem::path> sounds_;
  std::map<std::string, FontInfo> fonts_;
};

// The folder the game's assets were built into, or next to the executable.
std::filesystem::path defaultAssetRoot();

}  // namespace rt
