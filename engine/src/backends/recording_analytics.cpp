/*
 * Pushes screen changes and analytics events as tagged records into one shared log, which take()
 * hands over.
 */
#include "engine/backends/recording_analytics.h"

namespace engine {

void RecordingAnalytics::setCurrentScreen(const std::string& screen) {
  records_.push({"screen", screen});
}

void RecordingAnalytics::logEvent(const std::string& name) { records_.push({"event", name}); }

std::vector<AnalyticsRecord> RecordingAnalytics::take() { return records_.take(); }

}  // namespace engine
