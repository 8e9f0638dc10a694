#include "engine/backends/recording_analytics.h"

namespace engine {

void RecordingAnalytics::setCurrentScreen(const std::string& screen) {
  records_.push_back({"screen", screen});
}

void RecordingAnalytics::logEvent(const std::string& name) { records_.push_back({"event", name}); }

std::vector<AnalyticsRecord> RecordingAnalytics::take() {
  std::vector<AnalyticsRecord> out;
  out.swap(records_);
  return out;
}

}  // namespace engine
