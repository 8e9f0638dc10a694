#include "engine/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// A long desktop session must not grow the log without bound: past this many lines the older
// half is dropped.
constexpr std::size_t kMaxLines = 20000;

struct LogState {
  std::mutex mutex;
  std::vector<std::string> lines;
  bool echo = false;
};

// Never destroyed, so services torn down at exit can still log.
LogState& state() {
  static auto* s = new LogState;
  return *s;
}

}  // namespace

void debugLog(const std::string& line) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.lines.size() >= kMaxLines) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(kMaxLines / 2));
  }
  s.lines.push_back(line);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
}

void debugLogf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    line.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<std::size_t>(n));
  }
  va_end(args);
  debugLog(line);
}

void setDebugLogEcho(bool on) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

const std::vector<std::string>& debugLogLines() { return state().lines; }

std::vector<std::string> takeDebugLogLines() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  out.swap(s.lines);
  return out;
}

void clearDebugLog() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

}  // namespace engine
