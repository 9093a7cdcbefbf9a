// A missing or broken asset stops start-up with a message that names the file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "GameFixture.h"
#include "runtime/Assets.h"

namespace {

// Builds a small asset folder on disk, loads it with rt::AssetCatalog::load and checks what the
// catalogue holds or what the error says. The tests that need a folder of their own make an
// AssetTree, which starts out complete, then add to it or damage it before loading its root. The
// folder is deleted with the object, so a catalogue loaded from it must not be expected to find
// its files later. The last test looks at the real built assets instead, by name and frame count.
struct AssetTree {
  std::filesystem::path root = testing_support::freshDir("assets");
  AssetTree() {
    std::filesystem::create_directories(root / "sprites" / "spr_a");
    std::filesystem::create_directories(root / "sounds");
    std::filesystem::create_directories(root / "fonts");
    // The entry gives no origin, so a width of 10 puts originX at 10 / 2 = 5. Its frame count of 2
    // calls for exactly the files 0.svg and 1.svg below.
    write("sprites/manifest.json", R"({"spr_a": {"frames": 2, "width": 10, "height": 10}})");
    // The contents are stubs: loading needs the files present and not empty, but does not decode
    // them.
    write("sprites/spr_a/0.svg", "<svg/>");
    write("sprites/spr_a/1.svg", "<svg/>");
    write("sounds/e_tap.wav", "RIFF");
    write("fonts/fonts.json", R"({"font0": {"file": "f.ttf", "size": 20}})");
    write("fonts/f.ttf", "ttf");
  }
  ~AssetTree() { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // follows. An existing file is replaced, which the damage cases rely on; the folder must already
  // exist.
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

// Gives the message of the AssetError, or an empty string when the load succeeds. Any other
// exception passes through and fails the test.
std::string loadError(const std::filesystem::path& root) {
  try {
    rt::AssetCatalog::load(root);
  } catch (const rt::AssetError& e) {
    return e.what();
  }
  return "";
}

TEST(Assets, AGoodTreeLoadsWithFramesSoundsAndFonts) {
  AssetTree t;
  const auto cat = rt::AssetCatalog::load(t.root);
  // Stops the test on null, since the next lines dereference the sprite.
  ASSERT_NE(cat.sprite("spr_a"), nullptr);
  EXPECT_EQ(cat.sprite("spr_a")->frames, 2);
  EXPECT_EQ(cat.sprite("spr_a")->originX, 5) << "the origin defaults to the centre";
  EXPECT_EQ(cat.sounds().count("e_tap"), 1u);
  EXPECT_EQ(cat.fonts().count("font0"), 1u);
}

TEST(Assets, OggSoundsCountAndOtherFilesDoNot) {
  AssetTree t;
  t.write("sounds/bgm00.ogg", "OggS");  // the web build's compressed music
  t.write("sounds/README.txt", "notes");
  const auto cat = rt::AssetCatalog::load(t.root);
  // The tree's own e_tap plus bgm00; README.txt is left out. The key is the file name without its
  // extension.
  EXPECT_EQ(cat.sounds().size(), 2u);
  EXPECT_EQ(cat.sounds().at("bgm00").extension(), ".ogg");
}

TEST(Assets, EachKindOfDamageNamesTheFile) {
  struct Case {
    const char* what;
    std::function<void(AssetTree&)> damage;
    const char* named;
  };
  const Case cases[] = {
      {"missing frame", [](AssetTree& t) { std::filesystem::remove(t.root / "sprites/spr_a/1.svg"); }, "spr_a/1.svg"},
      {"empty frame", [](AssetTree& t) { t.write("sprites/spr_a/0.svg", ""); }, "spr_a/0.svg"},
      {"broken manifest", [](AssetTree& t) { t.write("sprites/manifest.json", "{\"spr_a\": "); }, "manifest.json"},
      {"bad sprite entry", [](AssetTree& t) { t.write("sprites/manifest.json", R"({"spr_a": {"frames": 0}})"); },
       "spr_a"},
      {"missing font file", [](AssetTree& t) { std::filesystem::remove(t.root / "fonts/f.ttf"); }, "f.ttf"},
      {"missing font table", [](AssetTree& t) { std::filesystem::remove(t.root / "fonts/fonts.json"); }, "fonts.json"},
      {"empty sound", [](AssetTree& t) { t.write("sounds/e_tap.wav", ""); }, "e_tap.wav"},
  };
  for (const auto& c : cases) {
    // A fresh tree for each case, so one case's damage cannot hide another's.
    AssetTree t;
    c.damage(t);
    const auto message = loadError(t.root);
    // A load that wrongly succeeds fails here too: its empty message contains no name.
    EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
  }
}

// A web page starts the game before every file is in: those still to come are listed, not
// required, and in once they have arrived; anything else missing is still an error.
TEST(Assets, FilesStillToComeAreListedAndInOnceTheyArrive) {
  AssetTree t;
  std::filesystem::remove(t.root / "sprites/spr_a/1.svg");
  // The whole folder goes, so both sounds are known from the list alone.
  std::filesystem::remove_all(t.root / "sounds");
  std::filesystem::remove(t.root / "fonts/f.ttf");
  const std::vector<std::string> toCome = {"sprites/spr_a/1.svg", "sounds/bgm00.ogg", "sounds/e_tap.wav",
                                           "fonts/f.ttf"};
  auto cat = rt::AssetCatalog::load(t.root, toCome);
  EXPECT_FALSE(cat.allIn());
  EXPECT_TRUE(cat.isIn(cat.sprite("spr_a")->framePaths[0]));
  EXPECT_FALSE(cat.isIn(cat.sprite("spr_a")->framePaths[1]));
  EXPECT_FALSE(cat.isIn(cat.fonts().at("font0").file));
  ASSERT_EQ(cat.sounds().size(), 2u) << "sounds on their way count among the sounds";
  EXPECT_FALSE(cat.isIn(cat.sounds().at("bgm00")));
  // Nothing is written to disk here: allIn and isIn follow these calls, which take the full path
  // under the root.
  for (const auto& file : toCome) cat.arrived(t.root / file);
  EXPECT_TRUE(cat.allIn());
  EXPECT_TRUE(cat.isIn(cat.sprite("spr_a")->framePaths[1]));
  EXPECT_TRUE(cat.isIn(cat.sounds().at("bgm00")));

  const auto message = loadError(t.root);  // the same tree, nothing said to be on its way
  EXPECT_NE(message.find("spr_a/1.svg"), std::string::npos) << message;
}

TEST(Assets, TheBuiltGameHasEveryPictureSoundAndFontItNames) {
  const auto& cat = testing_support::builtAssets();
  for (const char* sprite : {"spr_gold", "spr_piece", "spr_intro_img", "spr_scooter", "spri_map", "spr_option",
                             "spr_tapbtn", "spr_downbtn", "spr_expanding", "spr_ending_scene", "spr_mob_07"})
    EXPECT_NE(cat.sprite(sprite), nullptr) << sprite;
  struct Frames {
    const char* sprite;
    int frames;
  };
  for (const Frames f :
       {Frames{"spr_option", 11}, Frames{"spr_tapbtn", 6}, Frames{"spr_downbtn", 4}, Frames{"spr_expanding", 3},
        Frames{"spr_scooter", 40}, Frames{"spr_intro_img", 10}, Frames{"spr_ending_scene", 4}, Frames{"spri_map", 20},
        Frames{"spr_piece", 11}, Frames{"spr_tap_xx", 2}, Frames{"spr_icon", 8}, Frames{"spr_chicken_icon", 32}})
    EXPECT_EQ(cat.sprite(f.sprite)->frames, f.frames) << f.sprite;
  // A lower bound only, unlike the exact counts above.
  EXPECT_GE(cat.sprite("spr_mob_07")->frames, 3);
  for (const char* sound : {"e_tap", "e_tap_fever", "e_mbtn", "e_tbtn", "e_paper", "e_change", "e_takeaway", "e_map",
                            "e_scooter", "e_loading", "e_ending", "bgm00", "bgm01", "bgm02", "bgm03"})
    EXPECT_EQ(cat.sounds().count(sound), 1u) << sound;
  // Both ends count: font0 to font8, nine fonts.
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(cat.fonts().count("font" + std::to_string(i)), 1u);
}

}  // namespace
