// The real wall clock, as the window game reads it.
#pragma once

#include <cstdint>

#include "engine/clock.h"

namespace engine {

class SystemClock : public WallClock {
 public:
  [[nodiscard]] std::int64_t nowMillis() const override;
};

}  // namespace engine
