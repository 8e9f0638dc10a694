/*
 * Builds the one process-wide set of backends reached through services(), filled with defaults
 * during construction.
 */
#include "engine/services.h"

#include "engine/backends/headless_audio.h"
#include "engine/backends/manual_clock.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/recording_link_opener.h"
#include "engine/backends/scripted_host.h"

namespace engine {

Services::Services() { resetToHeadless(); }

Services::~Services() = default;

// Calling this again replaces the backends and empties the asset catalog, so fetch them anew
// afterwards.
void Services::resetToHeadless() {
  store_ = makeMemoryStore();
  audio_ = std::make_unique<HeadlessAudio>();
  secondAudio_ = std::make_unique<HeadlessAudio>();
  analytics_ = std::make_unique<RecordingAnalytics>();
  host_ = std::make_unique<ScriptedHost>();
  clock_ = std::make_unique<ManualClock>();
  links_ = std::make_unique<RecordingLinkOpener>();
  text_ = makeFreeTypeMetrics();
  assets_ = AssetCatalog{};
}

// Built on the first call; nothing the constructor runs may call services(), because re-entering a
// static's initialisation is undefined.
Services& services() {
  static Services instance;
  return instance;
}

}  // namespace engine
