// What `dump log` prints: the host's calls and callbacks, analytics, both audio players' starts,
// stops and volume changes, the links opened and the debug lines, gathered in batches from
// whatever recorded them (the driver's headless services, or the taps a window game wears).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backends/headless_audio.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/scripted_host.h"
#include "engine/host_bridge.h"

// One gathering of what the services recorded since the last; each `dropped` count is what a
// recorder's cap turned away.
struct LogBatch {
  std::vector<engine::HostCallRecord> hostCalls;
  std::size_t droppedHostCalls = 0;
  std::vector<engine::HostCallbacks::Delivered> hostCallbacks;
  std::size_t droppedHostCallbacks = 0;
  std::vector<engine::AnalyticsRecord> analytics;
  std::size_t droppedAnalytics = 0;
  std::vector<engine::AudioEvent> audio;
  std::size_t droppedAudio = 0;
  std::vector<engine::AudioEvent> secondAudio;
  std::size_t droppedSecondAudio = 0;
  std::vector<std::string> links;  // the links themselves: the log names only their setting
};

class GameLog {
 public:
  // Adds a batch, and the debug lines said since the last one.
  void add(LogBatch batch);
  // Everything added since the last take, as one `dump log` object, then starts afresh.
  [[nodiscard]] nlohmann::json take();

 private:
  void append(const char* key, nlohmann::json items, std::size_t droppedBefore);
  nlohmann::json log_;
  // Entries of each list the caps turned away since the last take, by list name.
  std::map<std::string, std::size_t> dropped_;
};
