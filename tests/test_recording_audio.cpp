// The headless audio that tests and the simulator hear: one voice per sound that sounds,
// music never twice.
#include <gtest/gtest.h>

#include "platform/headless/Headless.h"

namespace {

using Voices = std::vector<std::string>;

// Each case gets a new RecordingAudio, so no voice of one case counts in the next. The looped flag
// is what makes a sound music here: a looped sound already playing gains no second voice, while an
// effect gains one per play. The mixed case shows both: four plays leave three voices, listed in
// the order they started.
TEST(RecordingAudio, ListsEveryVoiceButStartsPlayingMusicNoSecondTime) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, bool>> plays;  // sound, looped
    Voices voices;
  };
  const Case cases[] = {
      {"music started twice", {{"bgm00", true}, {"bgm00", true}}, {"bgm00"}},
      {"an effect over itself", {{"e_tap", false}, {"e_tap", false}}, {"e_tap", "e_tap"}},
      {"music and effects",
       {{"bgm00", true}, {"e_tap", false}, {"bgm00", true}, {"e_tap", false}},
       {"bgm00", "e_tap", "e_tap"}},
      {"two pieces of music", {{"bgm00", true}, {"bgm01", true}}, {"bgm00", "bgm01"}},
  };
  for (const auto& c : cases) {
    platform::RecordingAudio audio;
    for (const auto& [sound, loop] : c.plays) audio.play(sound, loop);
    EXPECT_EQ(audio.playing(), c.voices) << c.what;
    audio.stopAll();
    EXPECT_EQ(audio.playing(), Voices{}) << c.what;
  }
}

TEST(RecordingAudio, MusicStoppedStartsAgainAndOneStopSilencesEveryVoice) {
  platform::RecordingAudio audio;
  audio.play("bgm00", true);
  audio.stop("bgm00");
  audio.play("bgm00", true);
  EXPECT_EQ(audio.playing(), Voices{"bgm00"});
  audio.play("e_tap", false);
  audio.play("e_tap", false);
  // One stop by name takes both e_tap voices and must leave bgm00 sounding.
  audio.stop("e_tap");
  EXPECT_EQ(audio.playing(), Voices{"bgm00"});
}

}  // namespace
