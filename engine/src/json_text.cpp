#include "engine/json_text.h"

#include <charconv>

namespace engine {

std::string jsonLine(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json floatJson(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc{}) return nlohmann::json(value);
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  return nlohmann::json(shortest);
}

}  // namespace engine
