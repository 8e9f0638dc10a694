// Floats in the state dumps and save files.
#pragma once

#include <charconv>
#include <nlohmann/json.hpp>

namespace engine {

// A float as the shortest decimal that reads back to it (0.1f dumps as 0.1, not 0.100000001).
inline nlohmann::json floatJson(float v) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  if (ec != std::errc{}) return nlohmann::json(v);
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  return nlohmann::json(shortest);
}

}  // namespace engine
