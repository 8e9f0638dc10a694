// Taps a game wears over its real services so that it keeps the driver's `dump log`: each
// passes every call on to the service underneath and records it as the driver's headless
// services do. The window game in the browser's test mode wears them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/backends/headless_audio.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/scripted_host.h"
#include "engine/capped_list.h"
#include "engine/host_bridge.h"
#include "engine/link_opener.h"
#include "script/game_log.h"

// What the taps of one game recorded, until taken.
class ServiceLog {
 public:
  // Everything recorded since the last take; the host's callbacks are handed in by the game,
  // which takes them from the engine every frame.
  [[nodiscard]] LogBatch take();
  void noteCallbacks(std::vector<engine::HostCallbacks::Delivered> delivered);

  engine::CappedList<engine::HostCallRecord> hostCalls;
  engine::CappedList<engine::HostCallbacks::Delivered> hostCallbacks;
  engine::RecordingAnalytics analytics;
  engine::CappedList<engine::AudioEvent> audio;
  engine::CappedList<engine::AudioEvent> secondAudio;
  std::vector<std::string> links;
};

class LoggedHost : public engine::HostBridge {
 public:
  LoggedHost(std::unique_ptr<engine::HostBridge> inner, ServiceLog& log)
      : inner_(std::move(inner)), log_(log) {}
  std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<engine::HostArg>& args) override;

 private:
  std::unique_ptr<engine::HostBridge> inner_;
  ServiceLog& log_;
};

class LoggedAnalytics : public engine::Analytics {
 public:
  LoggedAnalytics(std::unique_ptr<engine::Analytics> inner, ServiceLog& log)
      : inner_(std::move(inner)), log_(log) {}
  void setCurrentScreen(const std::string& screen) override;
  void logEvent(const std::string& name) override;

 private:
  std::unique_ptr<engine::Analytics> inner_;
  ServiceLog& log_;
};

class LoggedLinks : public engine::LinkOpener {
 public:
  LoggedLinks(std::unique_ptr<engine::LinkOpener> inner, ServiceLog& log)
      : inner_(std::move(inner)), log_(log) {}
  void open(const std::string& url) override;

 private:
  std::unique_ptr<engine::LinkOpener> inner_;
  ServiceLog& log_;
};

// The events are the headless player's, with the ids and volumes the real player answers.
class LoggedAudio : public engine::AudioPlayer {
 public:
  LoggedAudio(std::unique_ptr<engine::AudioPlayer> inner, engine::CappedList<engine::AudioEvent>& events)
      : inner_(std::move(inner)), events_(events) {}
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  [[nodiscard]] bool isBackgroundMusicPlaying() const override {
    return inner_->isBackgroundMusicPlaying();
  }
  void setBackgroundMusicVolume(float v) override;
  [[nodiscard]] float getBackgroundMusicVolume() const override {
    return inner_->getBackgroundMusicVolume();
  }
  engine::EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) override;
  void stopEffect(engine::EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float v) override;
  [[nodiscard]] float getEffectsVolume() const override { return inner_->getEffectsVolume(); }
  void end() override;

 private:
  void note(const char* what, std::string file = {}, float value = 0.f, engine::EffectId id = 0,
            bool loop = false);
  std::unique_ptr<engine::AudioPlayer> inner_;
  engine::CappedList<engine::AudioEvent>& events_;
  std::string music_;  // the last track started, which a stop or pause names
};
