// JSON as the game writes it for people and tools (dumps, analytics lines): one line that never
// fails, whatever bytes the text holds.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Compact one-line JSON; text that is not valid UTF-8 is written with U+FFFD in place of each
// bad byte sequence, so a stored name or a host argument can never stop a dump.
[[nodiscard]] std::string jsonLine(const nlohmann::json& value);

// A float as the shortest decimal that reads back to it (0.1f dumps as 0.1, not 0.100000001).
[[nodiscard]] nlohmann::json floatJson(float value);

}  // namespace engine
