// The headless wall clock: it stands still until tests or the driver move it by hand.
#pragma once

#include <cstdint>

#include "engine/clock.h"

namespace engine {

// Where a headless run's wall clock starts, so runs repeat exactly: 2027-01-01 00:00 UTC.
inline constexpr std::int64_t kHeadlessClockStartMillis = 1798761600000;

// The furthest a moved clock may go: 10^16 ms, about 317,000 years. The game adds timer lengths
// of up to 9.2e18 ms (they saturate there) to the time, and those sums stay inside 64 bits.
inline constexpr std::int64_t kManualClockLimitMillis = 10'000'000'000'000'000;

class ManualClock : public WallClock {
 public:
  explicit ManualClock(std::int64_t startMillis = kHeadlessClockStartMillis) : now_(startMillis) {}
  [[nodiscard]] std::int64_t nowMillis() const override { return now_; }
  // Moves the clock forward; a negative step, or one that would pass the limit, is refused
  // (false) and leaves the clock where it was.
  bool advance(std::int64_t millis) {
    if (millis < 0 || millis > kManualClockLimitMillis || now_ > kManualClockLimitMillis - millis) {
      return false;
    }
    now_ += millis;
    return true;
  }
  void set(std::int64_t millis) { now_ = millis; }

 private:
  std::int64_t now_;
};

}  // namespace engine
