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

}  // namespace engine
