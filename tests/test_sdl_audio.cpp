// The window's audio: the same answers with a sound device and without one, the web's long
// sounds decoded when needed, and a sound file that is missing or no WAV named.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlAudio.h"

using namespace platform;
using namespace testing_support;

// Each test runs once for every output in the suite below, on a sound of a quarter second written
// to a folder of its own. SetUp fills the catalog but opens no audio: each test builds its
// SdlAudio from the catalog itself, after adding whatever further sounds it needs.
class AudioFallbackTest : public ::testing::TestWithParam<SdlAudio::Output> {
 protected:
  void SetUp() override {
    writeWav(dir_.path() / "e_tap.wav", 0.25);
    assets_.addSound("e_tap", dir_.path() / "e_tap.wav");
  }
  TempDir dir_;
  rt::AssetCatalog assets_;
};

TEST_P(AudioFallbackTest, IsPlayingFollowsPlayStopAndTheSoundsLength) {
  SdlAudio audio(assets_, GetParam());
  // The output got may stand later in the enumeration than the one asked for, but not earlier.
  // That is why the tests that count voices look at output() and not at GetParam().
  EXPECT_GE(audio.output(), GetParam());
  EXPECT_FALSE(audio.isPlaying("e_tap"));
  audio.play("e_tap", false);
  EXPECT_TRUE(audio.isPlaying("e_tap"));
  audio.stop("e_tap");
  EXPECT_FALSE(audio.isPlaying("e_tap"));

  audio.play("e_tap", false);
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  EXPECT_FALSE(audio.isPlaying("e_tap")) << "a quarter-second sound ended long ago";

  audio.play("e_tap", true);
  // 600 ms is more than twice the sound's 250 ms, so a sound played only once would have ended by
  // now.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(audio.isPlaying("e_tap")) << "a loop plays on";
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying("e_tap"));
  EXPECT_FALSE(audio.isPlaying("no_such_sound"));
}

TEST_P(AudioFallbackTest, MusicAlreadyPlayingAddsNoVoiceWhileEffectsOverlap) {
  SdlAudio audio(assets_, GetParam());
  audio.play("e_tap", true);
  audio.play("e_tap", true);
  // Mix_Playing(-1) counts the busy channels of SDL_mixer, so it tells something only when the
  // mixer is in use; the isPlaying answers are checked on both outputs.
  const bool mixing = audio.output() != SdlAudio::Output::Silent;
  if (mixing) {
    EXPECT_EQ(Mix_Playing(-1), 1) << "one voice for the music";
  }
  // This also clears the loop's voice away before the effects are counted: left running, it would
  // make three voices of the two expected below.
  audio.stop("e_tap");
  EXPECT_FALSE(audio.isPlaying("e_tap")) << "one stop silences it";
  audio.play("e_tap", false);
  audio.play("e_tap", false);
  if (mixing) {
    EXPECT_EQ(Mix_Playing(-1), 2) << "an effect overlaps itself";
  }
  audio.stopAll();
}

TEST_P(AudioFallbackTest, MusicIsOneStreamAndStartingThePlayingPieceAddsNoVoice) {
  // Three seconds outlast the test, so a piece that reads as not playing was stopped or replaced
  // and did not simply run out.
  writeWav(dir_.path() / "bgm00.wav", 3);
  writeWav(dir_.path() / "bgm01.wav", 3);
  assets_.addSound("bgm00", dir_.path() / "bgm00.wav");
  assets_.addSound("bgm01", dir_.path() / "bgm01.wav");
  SdlAudio audio(assets_, GetParam());
  audio.play("bgm00", true);
  audio.play("bgm00", true);
  EXPECT_TRUE(audio.isPlaying("bgm00"));
  audio.stop("bgm00");
  EXPECT_FALSE(audio.isPlaying("bgm00")) << "one stop ends it: there was one voice";
  audio.play("bgm00", true);
  // Played without looping, the piece still replaces bgm00, so taking over the stream does not
  // depend on the loop argument.
  audio.play("bgm01", false);
  EXPECT_FALSE(audio.isPlaying("bgm00")) << "another piece takes the stream";
  EXPECT_TRUE(audio.isPlaying("bgm01"));
  audio.stop("bgm00");  // not on the stream: leaves bgm01 alone
  EXPECT_TRUE(audio.isPlaying("bgm01"));
  audio.play("e_tap", false);
  EXPECT_TRUE(audio.isPlaying("e_tap")) << "effects play beside the music";
  EXPECT_TRUE(audio.isPlaying("bgm01"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioFallbackTest,
                         ::testing::Values(SdlAudio::Output::Dummy, SdlAudio::Output::Silent),
                         [](const auto& info) { return info.param == SdlAudio::Output::Dummy ? "Dummy" : "Silent"; });

// The web build's long sounds: decoded at their first play or ahead of it, never all at
// start-up; one that does not decode stays silent instead of stopping the game.
TEST(SdlAudio, OggSoundsAreDecodedWhenFirstNeeded) {
  TempDir dir;
  // The file has an Ogg page's first four bytes and nothing to decode. It exists, so the
  // constructor below must accept it, unlike a missing file.
  writeFile(dir.path() / "broken.ogg", "OggS but nothing after");
  rt::AssetCatalog assets;
  assets.addSound("bgm00", std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "tone.ogg");
  assets.addSound("bgm01", std::filesystem::path(CRUMBEAK_TEST_FIXTURES) / "tone.ogg");
  assets.addSound("e_broken", dir.path() / "broken.ogg");
  SdlAudio audio(assets, SdlAudio::Output::Dummy);
  ASSERT_EQ(audio.output(), SdlAudio::Output::Dummy);
  EXPECT_FALSE(audio.isPlaying("bgm00"));
  audio.play("bgm00", true);  // decoded here
  EXPECT_TRUE(audio.isPlaying("bgm00"));
  // False means that nothing is left to decode. The file that cannot be decoded must count as
  // dealt with too, or a caller repeating this until it returns false would never finish.
  EXPECT_FALSE(audio.decodeSome(10)) << "the rest decoded ahead of their play";
  EXPECT_FALSE(audio.decodeSome(10));
  audio.play("bgm01", false);
  EXPECT_TRUE(audio.isPlaying("bgm01"));
  audio.play("e_broken", false);
  EXPECT_FALSE(audio.isPlaying("e_broken"));
  audio.stopAll();
}

TEST(SdlAudio, LengthComesFromTheHeaderAndANonWavIsNamed) {
  TempDir dir;
  writeWav(dir.path() / "a.wav", 0.5);
  EXPECT_NEAR(wavSeconds(dir.path() / "a.wav"), 0.5, 0.001);
  writeFile(dir.path() / "b.wav", "RIFF....WAVEjunk");
  for (const char* f : {"b.wav", "none.wav"}) {
    try {
      wavSeconds(dir.path() / f);
      // FAIL returns from the test and throws nothing, so the handler below sees only what
      // wavSeconds threw.
      FAIL() << f;
    } catch (const rt::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
    }
  }
}

TEST(SdlAudio, MissingSoundFileIsNamed) {
  rt::AssetCatalog assets;
  assets.addSound("e_gone", "/nonexistent/e_gone.wav");
  for (auto out : {SdlAudio::Output::Dummy, SdlAudio::Output::Silent}) {
    try {
      // The constructor itself must throw, with the silent output as well, so a missing file shows
      // up even on a machine without sound.
      SdlAudio audio(assets, out);
      FAIL() << "a missing sound must stop start-up";
    } catch (const rt::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("/nonexistent/e_gone.wav"), std::string::npos) << e.what();
    }
  }
}
