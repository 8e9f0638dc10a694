// The headless audio player: plays nothing and records every start, stop and volume change in
// order, for the driver's `dump log` and the tests.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/capped_list.h"

namespace engine {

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
