/*
 * Reads wall-clock time in whole milliseconds, which can jump when the system time is set.
 */
#include "engine/backends/system_clock.h"

#include <chrono>

namespace engine {

std::int64_t SystemClock::nowMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
