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

class ManualClock : public WallClock {
 public:
  explicit ManualClock(std::int64_t startMillis = 1798761600000) : now_(startMillis) {}
  [[nodiscard]] std::int64_t nowMillis() const override { return now_; }
  void advance(std::int64_t millis) { now_ += millis; }
  void set(std::int64_t millis) { now_ = millis; }

 private:
  std::int64_t now_;
};

}  // namespace engine
