// The platform's debug log. Lines are kept for the driver's dump and written to stderr when
// echo is on (the desktop game); they never carry secrets.
#pragma once

#include <string>
#include <vector>

namespace engine {

void debugLog(const std::string& line);
// printf-style.
void debugLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDebugLogEcho(bool on);
[[nodiscard]] const std::vector<std::string>& debugLogLines();
std::vector<std::string> takeDebugLogLines();
void clearDebugLog();

}  // namespace engine
