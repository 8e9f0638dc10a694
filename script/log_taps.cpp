/*
 * Puts a recording wrapper around each of a game's services: a call goes to the wrapped service
 * first and is then noted, so an entry can carry what the service answered. The host, analytics
 * and link taps write into one shared ServiceLog, while the audio tap writes into whichever event
 * list it was built with. These are held by reference, so the log and the event lists must outlive
 * the taps. ServiceLog::take() gathers it all into a batch, with the counts of dropped entries
 * beside the capped lists.
 */
#include "script/log_taps.h"

LogBatch ServiceLog::take() {
  LogBatch b;
  b.hostCalls = hostCalls.take();
  b.droppedHostCalls = hostCalls.takeDropped();
  b.hostCallbacks = hostCallbacks.take();
  b.droppedHostCallbacks = hostCallbacks.takeDropped();
  b.analytics = analytics.take();
  b.droppedAnalytics = analytics.takeDropped();
  b.audio = audio.take();
  b.droppedAudio = audio.takeDropped();
  b.secondAudio = secondAudio.take();
  b.droppedSecondAudio = secondAudio.takeDropped();
  // Links sit in a plain vector with no cap, so they have no dropped count; the exchange leaves
  // the vector empty for the next batch.
  b.links = std::exchange(links, {});
  return b;
}

void ServiceLog::noteCallbacks(std::vector<engine::HostCallbacks::Delivered> delivered) {
  for (auto& d : delivered) hostCallbacks.push(std::move(d));
}

std::optional<std::string> LoggedHost::callStatic(const std::string& cls, const std::string& method,
                                                  const std::string& signature,
                                                  const std::vector<engine::HostArg>& args) {
  auto answer = inner_->callStatic(cls, method, signature, args);
  // Only whether the host answered is kept, not the text of its answer.
  log_.hostCalls.push({cls, method, signature, args, answer.has_value()});
  return answer;
}

void LoggedAnalytics::setCurrentScreen(const std::string& screen) {
  inner_->setCurrentScreen(screen);
  log_.analytics.setCurrentScreen(screen);
}

void LoggedAnalytics::logEvent(const std::string& name) {
  inner_->logEvent(name);
  log_.analytics.logEvent(name);
}

void LoggedLinks::open(const std::string& url) {
  inner_->open(url);
  log_.links.push_back(url);
}

void LoggedAudio::note(const char* what, std::string file, float value, engine::EffectId id,
                       bool loop) {
  events_.push({what, std::move(file), value, id, loop});
}

// The file is remembered in music_ because the later stop, pause, resume and volume calls are
// given no track name to record.
void LoggedAudio::playBackgroundMusic(const std::string& file, bool loop) {
  inner_->playBackgroundMusic(file, loop);
  music_ = file;
  note("music-start", file, inner_->getBackgroundMusicVolume(), 0, loop);
}

// music_ is kept after the stop, so a later resume or second stop still names the last track;
// before a first start the name is empty.
void LoggedAudio::stopBackgroundMusic() {
  inner_->stopBackgroundMusic();
  note("music-stop", music_);
}

void LoggedAudio::pauseBackgroundMusic() {
  inner_->pauseBackgroundMusic();
  note("music-pause", music_);
}

void LoggedAudio::resumeBackgroundMusic() {
  inner_->resumeBackgroundMusic();
  note("music-resume", music_);
}

void LoggedAudio::setBackgroundMusicVolume(float v) {
  inner_->setBackgroundMusicVolume(v);
  // The volume is read back from the player instead of noting v, so the entry shows the level the
  // player reports.
  note("music-volume", music_, inner_->getBackgroundMusicVolume());
}

// The value recorded is the gain scaled by the effects volume: a gain of 0.5 at volume 0.8 is
// noted as 0.4. Pitch and pan are passed on but not recorded, and a call with an empty file name
// leaves no entry.
engine::EffectId LoggedAudio::playEffect(const std::string& file, bool loop, float pitch,
                                         float pan, float gain) {
  const engine::EffectId id = inner_->playEffect(file, loop, pitch, pan, gain);
  // The headless player starts any named file; a real one may find it unplayable (id 0), and
  // the start is still what the game asked for.
  if (!file.empty()) note("effect-start", file, gain * inner_->getEffectsVolume(), id, loop);
  return id;
}

void LoggedAudio::stopEffect(engine::EffectId id) {
  inner_->stopEffect(id);
  // The entry has no file name; the id is what ties it to its effect-start.
  note("effect-stop", {}, 0.f, id);
}

void LoggedAudio::stopAllEffects() {
  inner_->stopAllEffects();
  note("effect-stop-all");
}

void LoggedAudio::pauseAllEffects() {
  inner_->pauseAllEffects();
  note("pause-all");
}

void LoggedAudio::resumeAllEffects() {
  inner_->resumeAllEffects();
  note("resume-all");
}

void LoggedAudio::setEffectsVolume(float v) {
  inner_->setEffectsVolume(v);
  note("effects-volume", {}, inner_->getEffectsVolume());
}

void LoggedAudio::end() {
  inner_->end();
  note("end");
}
