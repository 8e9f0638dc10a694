// Wall-clock time in milliseconds since 1970; tests and the driver move it by hand.
#pragma once

#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  [[nodiscard]] virtual std::int64_t nowMillis() const = 0;
};

class SystemClock : public WallClock {
 public:
  [[nodiscard]] std::int64_t nowMillis() const override;
};

// Where a headless run's wall clock starts, so runs repeat exactly: 2027-01-01 00:00 UTC.
inline constexpr std::int64_t kHeadlessClockStartMillis = 1798761600000;

class ManualClock : public WallClock {
 public:
  explicit ManualClock(std::int64_t startMillis = kHeadlessClockStartMillis) : now_(startMillis) {}
  [[nodiscard]] std::int64_t nowMillis() const override { return now_; }
  void advance(std::int64_t millis) { now_ += millis; }
  void set(std::int64_t millis) { now_ = millis; }

 private:
  std::int64_t now_;
};

}  // namespace engine
