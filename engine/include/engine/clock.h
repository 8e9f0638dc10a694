// Wall-clock time in milliseconds since 1970. The system's clock and the headless one that tests
// and the driver move by hand are in engine/backends/.
#pragma once

#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  [[nodiscard]] virtual std::int64_t nowMillis() const = 0;
};

}  // namespace engine
