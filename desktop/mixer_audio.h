// The game's audio players on SDL2_mixer. The first player's music is the mixer's one music
// stream; the second player (for the screen that plays two tracks at once) plays its music as
// a looping sample on a channel of its own. Each player has its own group of effect channels,
// so the two effects volumes stay apart.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace desktop {

// The opened audio device, shared by the players. Without a device the players keep their
// state (volumes, what is playing) but make no sound and answer effect id 0.
class MixerDevice {
 public:
  // Opens the device; `channels` effect channels in total (each player takes a share).
  static std::shared_ptr<MixerDevice> open(int channels = 32);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;
  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] int channels() const { return channels_; }

 private:
  MixerDevice() = default;
  bool ok_ = false;
  int channels_ = 0;
};

class MixerAudio : public engine::AudioPlayer {
 public:
  enum class Role { First, Second };
  // The first player owns the music stream and the lower half of the channels; the second the
  // upper half, whose last channel carries its music.
  MixerAudio(std::shared_ptr<MixerDevice> device, Role role);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  // Started, and neither stopped nor paused.
  [[nodiscard]] bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float v) override;
  [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }

  // Pitch is not supported by the mixer and is ignored; pan -1 (left) .. 1 (right); gain 0..1
  // scales the effects volume for this effect.
  engine::EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) override;
  void stopEffect(engine::EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float v) override;
  [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }
  // Stops everything and frees the loaded sounds; the player stays silent afterwards.
  void end() override;

  // `folder` may hold sounds already decoded off the game's thread (the browser's, while the
  // game plays): FILE.wav for the sound FILE, in the mixer's own format. A sound found there
  // loads from it, a copy rather than a decoding in the frame, and an effect's decoded file is
  // removed once loaded (the loaded effect holds its samples). One that is not there, or
  // unreadable, loads from FILE itself.
  void useDecodedSounds(std::string folder) { decodedFolder_ = std::move(folder); }

  // For checks: whether the effect with this id is still sounding on its channel, and the
  // mixer volume (0..128) its channel has; -1 when the id no longer plays.
  [[nodiscard]] bool isEffectPlaying(engine::EffectId id) const;
  [[nodiscard]] int effectMixerVolume(engine::EffectId id) const;
  [[nodiscard]] int musicMixerVolume() const;

 private:
  Mix_Chunk* chunk(const std::string& file);
  // `file` loaded whole, from its decoded copy when there is one (removed once loaded with
  // `dropDecoded`); null when it cannot be.
  Mix_Chunk* load(const std::string& file, const char* what, bool dropDecoded);
  [[nodiscard]] int channelOf(engine::EffectId id) const;
  void applyMusicVolume();
  [[nodiscard]] bool usable() const;

  std::shared_ptr<MixerDevice> device_;
  Role role_;
  int firstChannel_ = 0;
  int lastChannel_ = 0;   // inclusive; effect channels of this player
  int musicChannel_ = -1; // the second player's music channel
  bool ended_ = false;

  std::string musicFile_;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.f;
  Mix_Music* music_ = nullptr;
  Mix_Chunk* musicChunk_ = nullptr;

  float effectsVolume_ = 1.f;
  engine::EffectId nextId_ = 1;
  struct ChannelUse {
    engine::EffectId id = 0;
    float gain = 1.f;
  };
  std::vector<ChannelUse> channelUse_;  // by channel - firstChannel_
  std::map<std::string, Mix_Chunk*> chunks_;
  std::string decodedFolder_;
};

}  // namespace desktop
