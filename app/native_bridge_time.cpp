// NativeBridge: wall clock, the ad-disable timer and the countdown text.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "engine/services.h"

namespace {

// Truncates toward zero like the cast it replaces, but answers 0 for NaN and saturates instead
// of overflowing, so a strange number of hours cannot be undefined behaviour.
long long truncateMillis(float ms) {
  if (!std::isfinite(ms)) return 0;
  constexpr float kMax = 9.2e18f;  // below the largest long long
  if (ms >= kMax) return static_cast<long long>(kMax);
  if (ms <= -kMax) return -static_cast<long long>(kMax);
  return static_cast<long long>(ms);
}

std::string decimal(long long v) { return std::to_string(v); }

}  // namespace

std::int64_t NativeBridge::getCurrentTime() { return engine::services().clock().nowMillis(); }

void NativeBridge::startSpinTimer(float hours) {
  // Single precision on purpose: 0.05 hours gives exactly 180000 ms.
  const float ms = hours * 60.f * 60000.f;
  nextAdmobSeconds = truncateMillis(ms);
  nextAdmobTime = getCurrentTime() + nextAdmobSeconds;
  SetUserDefaultString("nextAdmobSeconds", decimal(nextAdmobSeconds));
  SetUserDefaultString("nextAdmobTime", decimal(nextAdmobTime));
}

void NativeBridge::stopSpinTimer() {
  nextAdmobSeconds = 0;
  nextAdmobTime = 0;
  SetUserDefaultString("nextAdmobSeconds", "0");
  SetUserDefaultString("nextAdmobTime", "0");
}

std::string NativeBridge::getSecondsToMinutes(std::int64_t seconds) {
  // Both parts at least two digits; a negative count keeps C's truncating division.
  const std::int64_t minutes = seconds / 60;
  const std::int64_t rest = seconds % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%.2" PRId64 ":%.2" PRId64, minutes, rest);
  return text;
}
