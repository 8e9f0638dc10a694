// The headless analytics service: screen names and events kept in order, for the driver's
// `dump log` and the tests.
#pragma once

#include <string>
#include <vector>

#include "engine/analytics.h"

namespace engine {

struct AnalyticsRecord {
  std::string kind;  // "screen" or "event"
  std::string name;
};

class RecordingAnalytics : public Analytics {
 public:
  void setCurrentScreen(const std::string& screen) override;
  void logEvent(const std::string& name) override;
  [[nodiscard]] const std::vector<AnalyticsRecord>& records() const { return records_; }
  std::vector<AnalyticsRecord> take();

 private:
  std::vector<AnalyticsRecord> records_;
};

}  // namespace engine
