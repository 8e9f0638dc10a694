// Background music and sound effects, each channel with its own volume.
#pragma once

#include <string>
#include <vector>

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

}  // namespace engine
