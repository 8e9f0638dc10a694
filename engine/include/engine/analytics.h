// Screen names and named events for the analytics service.
#pragma once

#include <string>
#include <vector>

#include "engine/capped_list.h"

namespace engine {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void setCurrentScreen(const std::string& screen) = 0;
  virtual void logEvent(const std::string& name) = 0;
};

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
