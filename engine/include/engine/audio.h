// Background music and sound effects, each channel with its own volume.
#pragma once

#include <string>
#include <vector>

#include "engine/capped_list.h"

namespace engine {

using EffectId = unsigned;

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;
  // 0..1.
  virtual void setBackgroundMusicVolume(float v) = 0;
  [[nodiscard]] virtual float getBackgroundMusicVolume() const = 0;

  // Answers an id for stopping it later (0 when the file cannot be played).
  virtual EffectId playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                              float pan = 0.f, float gain = 1.f) = 0;
  virtual void stopEffect(EffectId id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void setEffectsVolume(float v) = 0;
  [[nodiscard]] virtual float getEffectsVolume() const = 0;
  virtual void end() = 0;
};

// What the headless player recorded, in order: "music-start", "music-stop", "music-volume",
// "effect-start", "effect-stop", "effects-volume", "pause-all", "resume-all", ...
struct AudioEvent {
  std::string what;
  std::string file;
  float value = 0.f;
  unsigned id = 0;
  bool loop = false;
};

class HeadlessAudio : public AudioPlayer {
 public:
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
  void setBackgroundMusicVolume(float v) override;
  [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
  EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float v) override;
  [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }
  void end() override;

  [[nodiscard]] const std::vector<AudioEvent>& events() const { return events_.items(); }
  [[nodiscard]] const std::string& currentMusic() const { return music_; }
  // Events since the last call, then forgets them.
  std::vector<AudioEvent> takeEvents();
  // Events the cap turned away since the last call.
  std::size_t takeDroppedEvents() { return events_.takeDropped(); }

 private:
  CappedList<AudioEvent> events_;
  std::string music_;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
  EffectId nextId_ = 1;
};

}  // namespace engine
