#pragma once
// The catalogue of every picture, sound and font the game may use, read once at start-up.
// A missing or malformed entry stops start-up with an AssetError that names the file.
// Some files may still be on their way when the game starts (a web page loads them in the
// background): the catalogue lists them, and says which are not in yet.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>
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
  // toCome: files (paths under root) that are still on their way; they need not be there
  // yet, and a sound among them counts as one of the sounds.
  static AssetCatalog load(const std::filesystem::path& root, const std::vector<std::string>& toCome = {});

  const SpriteInfo* sprite(const std::string& name) const;
  const std::map<std::string, SpriteInfo>& sprites() const { return sprites_; }
  const std::map<std::string, std::filesystem::path>& sounds() const { return sounds_; }
  const std::map<std::string, FontInfo>& fonts() const { return fonts_; }
  const std::filesystem::path& root() const { return root_; }

  // Whether a file of the catalogue is there to be read: false only for one still to come.
  bool isIn(const std::filesystem::path& file) const {
    return toCome_.empty() || !toCome_.count(file.lexically_normal().string());
  }
  // A file still to come has been written: from now on it is in.
  void arrived(const std::filesystem::path& file) { toCome_.erase(file.lexically_normal().string()); }
  bool allIn() const { return toCome_.empty(); }

  // For tests: a catalogue built in code.
  void addSprite(SpriteInfo info) { sprites_[info.name] = std::move(info); }
  void addSound(const std::string& name, std::filesystem::path path = {}) { sounds_[name] = std::move(path); }
  void addFont(FontInfo info) { fonts_[info.name] = std::move(info); }

 private:
  // Throws when the file is missing or empty, unless it is still to come.
  void requireFile(const std::filesystem::path& file) const;

  std::filesystem::path root_;
  std::map<std::string, SpriteInfo> sprites_;
  std::map<std::string, std::filesystem::path> sounds_;
  std::map<std::string, FontInfo> fonts_;
  std::unordered_set<std::string> toCome_;  // full paths, in their normal form
};

// The folder the game's assets were built into, or next to the executable.
std::filesystem::path defaultAssetRoot();

}  // namespace rt
