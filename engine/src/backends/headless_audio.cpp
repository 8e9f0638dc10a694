/*
 * Plays no sound: each accepted call updates a little state and pushes an event describing itself,
 * and takeEvents() hands the events over. Music and effects have separate volumes, both held
 * between 0 and 1.
 */
#include <algorithm>

#include "engine/backends/headless_audio.h"

namespace engine {
namespace {
float clampVolume(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void HeadlessAudio::playBackgroundMusic(const std::string& file, bool loop) {
  music_ = file;
  musicPlaying_ = true;
  events_.push({"music-start", file, musicVolume_, 0, loop});
}

void HeadlessAudio::stopBackgroundMusic() {
  musicPlaying_ = false;
  events_.push({"music-stop", music_, 0.f, 0, false});
}

void HeadlessAudio::pauseBackgroundMusic() {
  // The track name stays in music_, which resumeBackgroundMusic() checks and the event reports.
  musicPlaying_ = false;
  events_.push({"music-pause", music_, 0.f, 0, false});
}

void HeadlessAudio::resumeBackgroundMusic() {
  // Nothing to resume when no track was ever started.
  if (!music_.empty()) musicPlaying_ = true;
  events_.push({"music-resume", music_, 0.f, 0, false});
}

void HeadlessAudio::setBackgroundMusicVolume(float v) {
  musicVolume_ = clampVolume(v);
  events_.push({"music-volume", music_, musicVolume_, 0, false});
}

EffectId HeadlessAudio::playEffect(const std::string& file, bool loop, float /*pitch*/,
                                   float /*pan*/, float gain) {
  // An empty name gets 0, uses up no id and leaves no event.
  if (file.empty()) return 0;
  const EffectId id = nextId_++;
  // Records the volume as it is now: gain 0.5 at effects volume 0.4 gives 0.2. The gain itself is
  // not clamped, so the product can exceed 1.
  events_.push({"effect-start", file, gain * effectsVolume_, id, loop});
  return id;
}

void HeadlessAudio::stopEffect(EffectId id) { events_.push({"effect-stop", "", 0.f, id, false}); }

void HeadlessAudio::stopAllEffects() { events_.push({"effect-stop-all", "", 0.f, 0, false}); }

void HeadlessAudio::pauseAllEffects() { events_.push({"pause-all", "", 0.f, 0, false}); }

void HeadlessAudio::resumeAllEffects() { events_.push({"resume-all", "", 0.f, 0, false}); }

void HeadlessAudio::setEffectsVolume(float v) {
  effectsVolume_ = clampVolume(v);
  events_.push({"effects-volume", "", effectsVolume_, 0, false});
}

void HeadlessAudio::end() {
  // Only the playing flag changes; the volumes, track name and id counter carry on.
  musicPlaying_ = false;
  events_.push({"end", "", 0.f, 0, false});
}

std::vector<AudioEvent> HeadlessAudio::takeEvents() { return events_.take(); }

}  // namespace engine
