// Analytics on the desktop: one JSON object per line, appended to a file beside the saves:
// {"ms":<wall clock>,"kind":"screen"|"event","name":"..."}.
#pragma once

#include <cstdio>
#include <string>

#include "engine/analytics.h"

namespace desktop {

class JsonLinesAnalytics : public engine::Analytics {
 public:
  // A file that cannot be opened is reported once in the debug log; records are then dropped.
  explicit JsonLinesAnalytics(const std::string& path);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void setCurrentScreen(const std::string& screen) override;
  void logEvent(const std::string& name) override;

 private:
  void write(const char* kind, const std::string& name);
  std::FILE* file_ = nullptr;
};

}  // namespace desktop
