// The headless analytics service: screen names and events kept in order, for the driver's
// `dump log` and the tests.
#pragma once

#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/capped_list.h"

namespace engine {

struct AnalyticsRecord {
  std::string kind;  // "screen" or "event"
  std::string name;
};

class RecordingAnalytics : public Analytics {
 public:
  void setCurrentScreen(const std::string& screen) override;
  void logEvent(const std::string& name) override;
  [[nodiscard]] const std::vector<AnalyticsRecord>& records() const { return records_.items(); }
  std::vector<AnalyticsRecord> take();
  // Records the cap turned away since the last call.
  std::size_t takeDropped() { return records_.takeDropped(); }

 private:
  CappedList<AnalyticsRecord> records_;
};

}  // namespace engine
