/*
 * Writes JSON as one line, replacing invalid UTF-8 instead of throwing, and makes JSON numbers
 * from floats.
 */
#include "engine/json_text.h"
#include "engine/number_text.h"

namespace engine {

std::string jsonLine(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json floatJson(float value) {
  double shortest = 0.0;
  // Widening 0.1f directly would print 0.10000000149011612; going through its shortest text gives
  // 0.1.
  if (!parseNumberText(shortestNumberText(value), shortest)) return nlohmann::json(value);
  return nlohmann::json(shortest);
}

}  // namespace engine
