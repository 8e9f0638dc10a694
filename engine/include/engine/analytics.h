// Screen names and named events for the analytics service.
#pragma once

#include <string>
#include <vector>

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
  [[nodiscard]] const std::vector<AnalyticsRecord>& records() const { return records_; }
  std::vector<AnalyticsRecord> take();

 private:
  std::vector<AnalyticsRecord> records_;
};

}  // namespace engine
