/*
 * Builds the asset catalogue from two JSON lists, the sprite manifest and the font list, and from
 * a scan of the sound folder. Loading first records which files are still to come, since each
 * later file check consults that set and lets those through. Sprites, sounds and fonts are then
 * read in turn into a local catalogue, which is returned only if nothing threw. Afterwards sprites
 * are looked up by name.
 */
#include "runtime/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#ifndef CRUMBEAK_ASSET_DIR
#define CRUMBEAK_ASSET_DIR "assets"
#endif

namespace rt {
namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw AssetError("missing asset file: " + file.string());
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw AssetError("broken asset file: " + file.string() + ": " + e.what());
  }
}

bool isSound(const std::filesystem::path& file) {
  // WAV, or Ogg Vorbis where the web build compressed a long sound.
  return file.extension() == ".wav" || file.extension() == ".ogg";
}

}  // namespace

void AssetCatalog::requireFile(const std::filesystem::path& file) const {
  if (!isIn(file)) return;  // on its way
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0)
    throw AssetError("missing or empty asset file: " + file.string());
}

AssetCatalog AssetCatalog::load(const std::filesystem::path& root, const std::vector<std::string>& toCome) {
  AssetCatalog cat;
  cat.root_ = root;
  // Normalised just as isIn and arrived do, so that "./sounds/a.ogg" under "assets" is stored as
  // "assets/sounds/a.ogg" and matches however the path was spelt.
  for (const auto& file : toCome) cat.toCome_.insert((root / file).lexically_normal().string());
  const auto manifestPath = root / "sprites" / "manifest.json";
  const auto manifest = readJson(manifestPath);
  for (const auto& [name, e] : manifest.items()) {
    try {
      SpriteInfo s;
      s.name = name;
      s.frames = e.at("frames").get<int>();
      s.width = e.at("width").get<int>();
      s.height = e.at("height").get<int>();
      // Caught below and thrown again with the manifest's path and the sprite's name.
      if (s.frames < 1 || s.width < 1 || s.height < 1) throw AssetError("bad size or frame count");
      // Without an origin the centre is used, in fractions if need be: a width of 65 gives 32.5. A
      // list shorter than two makes at() throw, which also ends as an AssetError.
      const auto origin = e.value("origin", std::vector<double>{s.width / 2.0, s.height / 2.0});
      s.originX = origin.at(0);
      s.originY = origin.at(1);
      const auto box = e.value("bbox", std::vector<double>{0, 0, double(s.width), double(s.height)});
      s.boxLeft = box.at(0);
      s.boxTop = box.at(1);
      s.boxRight = box.at(2);
      s.boxBottom = box.at(3);
      s.turns = e.value("turns", false);
      // Frames are numbered from 0: three frames need 0.svg, 1.svg and 2.svg.
      for (int i = 0; i < s.frames; ++i) {
        auto p = root / "sprites" / name / (std::to_string(i) + ".svg");
        cat.requireFile(p);
        s.framePaths.push_back(std::move(p));
      }
      cat.sprites_[name] = std::move(s);
    } catch (const AssetError& err) {
      throw AssetError(manifestPath.string() + ": sprite " + name + ": " + err.what());
    } catch (const std::exception& err) {
      throw AssetError(manifestPath.string() + ": sprite " + name + ": " + err.what());
    }
  }

  const auto soundDir = root / "sounds";
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty loop; whether that matters is
  // decided after toCome is read.
  for (const auto& entry : std::filesystem::directory_iterator(soundDir, ec)) {
    if (!isSound(entry.path())) continue;
    cat.requireFile(entry.path());
    // The key is the name without its extension, so rain.wav and rain.ogg would share one entry.
    cat.sounds_[entry.path().stem().string()] = entry.path();
  }
  bool soundsToCome = false;
  for (const auto& file : toCome) {
    const auto path = root / file;
    // Only files directly in the sound folder count, as in the scan above, which does not descend.
    if (path.parent_path() != soundDir || !isSound(path)) continue;
    cat.sounds_[path.stem().string()] = path;
    soundsToCome = true;
  }
  if (ec && !soundsToCome) throw AssetError("missing sound folder: " + soundDir.string());

  const auto fontsPath = root / "fonts" / "fonts.json";
  const auto fonts = readJson(fontsPath);
  for (const auto& [name, e] : fonts.items()) {
    FontInfo f;
    f.name = name;
    f.file = root / "fonts" / e.at("file").get<std::string>();
    f.size = e.at("size").get<int>();
    cat.requireFile(f.file);
    if (e.contains("fallback")) {
      f.fallback = root / "fonts" / e.at("fallback").get<std::string>();
      cat.requireFile(f.fallback);
    }
    cat.fonts_[name] = std::move(f);
  }
  return cat;
}

// The pointer leads into this catalogue's own map, so it must not outlive it; an unknown name
// gives null.
const SpriteInfo* AssetCatalog::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::filesystem::path defaultAssetRoot() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / "assets";
    // The manifest is the test, so a folder merely called assets is passed over for the built-in
    // path.
    if (std::filesystem::exists(beside / "sprites" / "manifest.json", ec)) return beside;
  }
  return CRUMBEAK_ASSET_DIR;
}

}  // namespace rt
