/*
 * Checks the sound switches, the starting of music tracks, the host's mute and unmute callbacks
 * and the tap sounds against the audio player of a launched app. Every test launches first, drives
 * the code by its calls or callbacks, and then compares the player's state with the globals and,
 * for the switches, the store. Where order or number matters, a test calls takeEvents() to drop
 * what came before, acts, and calls it again, so that only the step under test is compared.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/native_bridge.h"
#include "app/tap_sound.h"
#include "engine/host_bridge.h"
#include "tests/common/game/app_fixture.h"

namespace {

using SoundTest = AppTest;

TEST_F(SoundTest, SwitchesSaveTheirVolumesAndApplyThem) {
  launch();
  // A switch has to land in three places that must agree: the global, the store and the player's
  // live volume. The argument acts as a switch and not as a volume.
  GameApplication::setMusicStatus(0.f);
  EXPECT_FALSE(isMusicOn);
  EXPECT_FALSE(store().getBool("isMusicOn"));
  EXPECT_EQ(MusicSound, 0.f);
  EXPECT_EQ(store().getFloat("MusicSound"), 0.f);
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);

  // Back on: 0.1 whatever the volume was before.
  MusicSound = 0.55f;
  GameApplication::setMusicStatus(1.f);
  EXPECT_TRUE(isMusicOn);
  EXPECT_FLOAT_EQ(MusicSound, 0.1f);
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.1f);

  GameApplication::setSoundStatus(0.f);
  EXPECT_FALSE(store().getBool("isSoundOn"));
  EXPECT_EQ(SFXSound, 0.f);
  EXPECT_EQ(audio().getEffectsVolume(), 0.f);
  GameApplication::setSoundStatus(2.f);  // any non-zero is on
  EXPECT_FLOAT_EQ(SFXSound, 0.7f);
  EXPECT_FLOAT_EQ(store().getFloat("SFXSound"), 0.7f);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.7f);
}

TEST_F(SoundTest, AScreensTrackReplacesTheLastAndTakesTheVolumeOnlyWhenMusicIsOn) {
  launch();
  // The player's volume is moved first, so that the later comparison with MusicSound shows the
  // start itself setting it.
  audio().setBackgroundMusicVolume(0.4f);
  audio().takeEvents();
  startMusicTrack("PlayBGMusic.mp3");
  auto events = audio().takeEvents();
  // The third event is not checked by name here; its effect is, through the volume that follows.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].what, "music-stop");
  EXPECT_EQ(events[1].what, "music-start");
  EXPECT_TRUE(events[1].loop);
  EXPECT_EQ(audio().currentMusic(), "PlayBGMusic.mp3");
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), MusicSound);

  GameApplication::setMusicStatus(0.f);
  audio().setBackgroundMusicVolume(0.4f);  // as a stray volume change might leave it
  startMusicTrack("CollegeMusicSoun.mp3");
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.4f) << "a switched-off channel is left alone";
}

// The three ways the screens start a track, each with the music switch on and off: the events
// the audio player sees, in order ("volume" is a volume change).
TEST_F(SoundTest, EachWayOfStartingATrackTouchesThePlayerInItsOwnOrder) {
  struct Case {
    const char* way;
    MusicStart how;
    bool musicOn;
    std::vector<std::string> events;
  };
  // An empty MusicStart stops the last track and sets the volume only while music is on. The last
  // row leaves stopLast out and still expects a stop, since that is its default. The fields named
  // in a row must keep the struct's own order, or the designated initialisers do not compile.
  const Case cases[] = {
      {"a screen's track", {}, true, {"music-stop", "music-start", "music-volume"}},
      {"a screen's track", {}, false, {"music-stop", "music-start"}},
      {"the main menu's", {.stopLast = false, .volumeAlways = true}, true,
       {"music-start", "music-volume"}},
      {"the main menu's", {.stopLast = false, .volumeAlways = true}, false,
       {"music-start", "music-volume"}},
      {"leaving the results", {.volumeBefore = true, .volumeAlways = true}, false,
       {"music-stop", "music-volume", "music-start", "music-volume"}},
  };
  launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.way) + (c.musicOn ? ", music on" : ", music off"));
    GameApplication::setMusicStatus(c.musicOn ? 1.f : 0.f);
    // Setting the switch changes the volume too, so the log is emptied after it; otherwise a
    // volume event could stand ahead of the ones the row lists.
    audio().takeEvents();
    startMusicTrack("CollegeMusicSoun.mp3", c.how);
    std::vector<std::string> seen;
    for (const auto& e : audio().takeEvents()) seen.push_back(e.what);
    EXPECT_EQ(seen, c.events);
    EXPECT_EQ(audio().currentMusic(), "CollegeMusicSoun.mp3");
  }
}

TEST_F(SoundTest, FullScreenAdMuteComesBackOnlyForSwitchedOnChannels) {
  launch();
  // Effects off and music on, so one pass through a route shows both results: the music comes back
  // to 0.1 and the effects stay at 0.
  GameApplication::setSoundStatus(0.f);
  struct {
    const char* mute;
    const char* unmute;
  } routes[] = {{"adViewWillPresentScreen", "fulladCloseAnroid"}, {"soundOff", "soundOn"}};
  for (const auto& r : routes) {
    SCOPED_TRACE(r.mute);
    // The ad callback gets one text argument and soundOff gets none. The name is wrapped in a
    // std::string because == on two char pointers would compare addresses.
    const std::vector<std::string> args =
        std::string(r.mute) == "soundOff" ? std::vector<std::string>{}
                                          : std::vector<std::string>{"2"};
    engine::hostCallbacks().invoke(r.mute, args);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.f);
    EXPECT_TRUE(isMusicOn);  // the switches stay
    engine::hostCallbacks().invoke(r.unmute, {});
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.1f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.f);
  }
}

TEST_F(SoundTest, TapSoundsAreUniformOverTheirFiles) {
  launch();
  struct {
    void (*tap)();
    std::set<std::string> files;
  } cases[] = {
      {&tapSound, {"BtnSound_1.mp3", "BtnSound_2.mp3", "BtnSound_3.mp3", "BtnSound_4.mp3"}},
      {&tapSound1,
       {"TapSFX1.mp3", "TapSFX2.mp3", "TapSFX3.mp3", "TapSFX4.mp3", "TapSFX5.mp3", "TapSFX6.mp3",
        "TapSFX7.mp3", "TapSFX8.mp3", "TapSFX9.mp3", "TapSFX10.mp3"}},
  };
  for (const auto& c : cases) {
    const int perFile = 1000;
    // The number of taps follows the number of files, so the expected count is 1000 for each: 4000
    // taps over four files, 10000 over ten. The standard deviation is then about 27 and 30.
    const int taps = perFile * static_cast<int>(c.files.size());
    audio().takeEvents();
    for (int i = 0; i < taps; ++i) c.tap();
    std::map<std::string, int> counts;
    for (const auto& e : audio().takeEvents()) {
      ASSERT_EQ(e.what, "effect-start");
      EXPECT_FALSE(e.loop);
      ++counts[e.file];
    }
    // Equal sizes here, with the contains() check below, prove that the two sets of files are the
    // same: none is missing and none is extra.
    ASSERT_EQ(counts.size(), c.files.size());
    for (const auto& [file, n] : counts) {
      EXPECT_TRUE(c.files.contains(file)) << file;
      // About five standard deviations either way.
      EXPECT_NEAR(n, perFile, 160) << file;
    }
  }
}

}  // namespace
