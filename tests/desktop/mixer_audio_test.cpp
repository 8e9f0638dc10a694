// The mixer players keep effect ids, volumes and the two players apart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "desktop/mixer_audio.h"
#include "engine/services.h"
#include "tools/common/temp_folder.h"

namespace {

// A short mono 16-bit WAV of silence.
void writeWav(const std::filesystem::path& file, int samples) {
  std::ofstream out(file, std::ios::binary);
  // Both helpers write the number's bytes in host order, which matches the little-endian fields of
  // a WAV file on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
  out.write("RIFF", 4);
  // The size field counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
  // data chunk's header, then the samples. With 2205 samples that is 36 + 4410 = 4446.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  // 22050 samples a second at 2 bytes each give the 44100 bytes a second on the next line, so 2205
  // samples last a tenth of a second and 22050 last one second.
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (int i = 0; i < samples; ++i) u16(0);
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its audio driver when audio is initialised, so the variable has to be set before
    // the device is opened below.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    scratch_.emplace("wardrobe-audio");
    dir_ = scratch_->dir();
    writeWav(dir_ / "loop.wav", 2205);
    writeWav(dir_ / "tap.wav", 2205);
    writeWav(dir_ / "song.wav", 22050);
    // The players are given bare names such as "loop.wav", which resolve against this root; the
    // files are written before any test plays them.
    engine::services().assets().setRoot(dir_.string());
    device_ = desktop::MixerDevice::open(8);
    // A skip here keeps the test body from running, but googletest still calls TearDown, which
    // therefore also has to work with a device that is not ok.
    if (!device_->ok()) GTEST_SKIP() << "no audio device, not even the dummy one";
  }
  void TearDown() override {
    // Players are locals of the test bodies, so they are gone by now. The folder goes last because
    // the asset root set in SetUp names a path inside it.
    device_.reset();
    engine::services().resetToHeadless();
    scratch_.reset();
  }
  // Optional, so that the folder is made in SetUp and released at a chosen point of TearDown, not
  // whenever the fixture is destroyed.
  std::optional<toolscommon::TempFolder> scratch_;
  std::filesystem::path dir_;
  std::shared_ptr<desktop::MixerDevice> device_;
};

TEST_F(MixerAudioTest, EffectIdsStopOnlyTheirOwnEffect) {
  desktop::MixerAudio audio(device_, desktop::MixerAudio::Role::First);
  const auto first = audio.playEffect("loop.wav", true, 1.f, 0.f, 1.f);
  // 0 is the id of an effect that did not start, as the missing file below shows; going on with it
  // would make the later checks meaningless.
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(audio.isEffectPlaying(first));
  audio.stopEffect(first);
  EXPECT_FALSE(audio.isEffectPlaying(first));

  // The next effect takes the freed channel; the old id must not stop it.
  const auto second = audio.playEffect("loop.wav", true, 1.f, 0.f, 1.f);
  // Ids must differ even when the channel is reused. If the id were just the channel number, the
  // stale stop below would silence the new effect.
  ASSERT_NE(second, first);
  audio.stopEffect(first);
  EXPECT_TRUE(audio.isEffectPlaying(second));

  // With every channel busy the oldest effect gives way.
  std::vector<engine::EffectId> ids{second};
  // Four more effects on top of `second` make five at once, more than this player can hold, so
  // `second`, the oldest, is the one expected to go.
  for (int i = 0; i < 4; ++i) ids.push_back(audio.playEffect("loop.wav", true, 1.f, 0.f, 1.f));
  EXPECT_FALSE(audio.isEffectPlaying(ids.front()));
  EXPECT_TRUE(audio.isEffectPlaying(ids.back()));

  EXPECT_EQ(audio.playEffect("missing.wav", false, 1.f, 0.f, 1.f), 0u);
  audio.stopAllEffects();
  for (auto id : ids) EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(MixerAudioTest, EffectsVolumeReachesPlayingEffectsScaledByTheirGain) {
  desktop::MixerAudio audio(device_, desktop::MixerAudio::Role::First);
  audio.setEffectsVolume(0.5f);
  const auto full = audio.playEffect("loop.wav", true, 1.f, 0.f, 1.f);
  const auto half = audio.playEffect("loop.wav", true, 1.f, 0.f, 0.5f);
  // The mixer's full volume is 128, and the result is volume times gain: 0.5 x 1 x 128 = 64, and
  // 0.5 x 0.5 x 128 = 32.
  EXPECT_EQ(audio.effectMixerVolume(full), 64);
  EXPECT_EQ(audio.effectMixerVolume(half), 32);
  audio.setEffectsVolume(0.f);  // a switched-off channel keeps playing, silently
  EXPECT_EQ(audio.effectMixerVolume(full), 0);
  EXPECT_TRUE(audio.isEffectPlaying(full));
  // Coming back from zero shows that each effect's gain is remembered: rescaling the current mixer
  // volume could never lift 0 back to 128 and 64.
  audio.setEffectsVolume(1.f);
  EXPECT_EQ(audio.effectMixerVolume(full), 128);
  EXPECT_EQ(audio.effectMixerVolume(half), 64);
  // Out of range on purpose: the setter clamps, so the getter answers 1 and not 7.
  audio.setEffectsVolume(7.f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.f);
}

TEST_F(MixerAudioTest, MusicPausesResumesAndStops) {
  desktop::MixerAudio audio(device_, desktop::MixerAudio::Role::First);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();  // nothing started: nothing to resume
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Set before any music exists, so the value has to be kept and applied when the song starts.
  audio.setBackgroundMusicVolume(0.1f);
  audio.playBackgroundMusic("song.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // 0.1 x 128 is 12.8, which must be rounded to 13; cutting off the fraction would give 12.
  EXPECT_EQ(audio.musicMixerVolume(), 13);
  audio.pauseBackgroundMusic();
  // Paused music counts as not playing, yet unlike stopped music it can be resumed.
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, TheSecondPlayerHasItsOwnMusicAndEffectsVolume) {
  // Both players share one device, so whatever they keep apart must be kept apart by their roles.
  desktop::MixerAudio first(device_, desktop::MixerAudio::Role::First);
  desktop::MixerAudio second(device_, desktop::MixerAudio::Role::Second);
  first.playBackgroundMusic("song.wav", true);
  second.playBackgroundMusic("song.wav", true);
  EXPECT_TRUE(first.isBackgroundMusicPlaying());
  EXPECT_TRUE(second.isBackgroundMusicPlaying());
  first.setBackgroundMusicVolume(0.f);
  second.setBackgroundMusicVolume(1.f);
  EXPECT_EQ(first.musicMixerVolume(), 0);
  EXPECT_EQ(second.musicMixerVolume(), 128);

  // Muted before either effect starts: the first player's zero must apply to its own new effect
  // and leave the second's at 128.
  first.setEffectsVolume(0.f);
  const auto mine = second.playEffect("tap.wav", true, 1.f, 0.f, 1.f);
  const auto theirs = first.playEffect("tap.wav", true, 1.f, 0.f, 1.f);
  EXPECT_EQ(second.effectMixerVolume(mine), 128);
  EXPECT_EQ(first.effectMixerVolume(theirs), 0);
  first.stopAllEffects();
  EXPECT_TRUE(second.isEffectPlaying(mine));
  first.stopBackgroundMusic();
  EXPECT_TRUE(second.isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, AnEndedPlayerStaysSilent) {
  desktop::MixerAudio audio(device_, desktop::MixerAudio::Role::First);
  const auto id = audio.playEffect("loop.wav", true, 1.f, 0.f, 1.f);
  audio.playBackgroundMusic("song.wav", true);
  // After this call the player stays usable but inert: running sounds stop, a new effect answers 0
  // and new music does not start.
  audio.end();
  EXPECT_FALSE(audio.isEffectPlaying(id));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.playEffect("loop.wav", false, 1.f, 0.f, 1.f), 0u);
  audio.playBackgroundMusic("song.wav", true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Sounds decoded ahead (the browser's): an effect loads from its decoded copy, which then goes;
// a copy that is not a sound leaves the effect to its own file; the second player's music
// loads from its copy each time it starts, so the copy stays.
TEST_F(MixerAudioTest, ASoundDecodedAheadLoadsFromItsCopy) {
  namespace fs = std::filesystem;
  // A copy is named after the whole original file name plus ".wav", so "only-decoded.mp3" is
  // looked up as "only-decoded.mp3.wav" and "tap.wav" as "tap.wav.wav".
  const fs::path decoded = dir_ / "decoded";
  fs::create_directories(decoded);
  writeWav(decoded / "only-decoded.mp3.wav", 2205);
  { std::ofstream(decoded / "tap.wav.wav") << "not a sound"; }
  writeWav(decoded / "theme.mp3.wav", 22050);
  desktop::MixerAudio audio(device_, desktop::MixerAudio::Role::First);
  desktop::MixerAudio second(device_, desktop::MixerAudio::Role::Second);
  audio.useDecodedSounds(decoded.string());
  second.useDecodedSounds(decoded.string());

  const auto fromCopy = audio.playEffect("only-decoded.mp3", true, 1.f, 0.f, 1.f);
  EXPECT_NE(fromCopy, 0u) << "the effect has no file but its decoded copy";
  EXPECT_TRUE(audio.isEffectPlaying(fromCopy));
  EXPECT_FALSE(fs::exists(decoded / "only-decoded.mp3.wav")) << "the loaded copy is kept twice";

  EXPECT_NE(audio.playEffect("tap.wav", true, 1.f, 0.f, 1.f), 0u) << "a bad copy hid the file";

  // The second player's music runs on the device's last channel, so the test can ask SDL_mixer
  // directly whether it is playing.
  const int musicChannel = device_->channels() - 1;
  // Two starts are needed: if the first one deleted the copy, the second would find nothing to
  // load, as theme.mp3 has no file of its own.
  for (int start = 0; start < 2; ++start) {
    second.playBackgroundMusic("theme.mp3", true);
    EXPECT_EQ(Mix_Playing(musicChannel), 1) << "start " << start;
    second.stopBackgroundMusic();
  }
  EXPECT_TRUE(fs::exists(decoded / "theme.mp3.wav"));
}

}  // namespace
