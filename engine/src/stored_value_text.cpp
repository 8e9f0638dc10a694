/*
 * Writes values as text and reads them back by the type they were stored with. The readers never
 * fail: toInt and toBool hand float text to toFloat, and text that does not parse whole becomes
 * zero or false.
 */
#include "stored_value_text.h"
#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::store_text {
namespace {

template <typename T>
bool parseWhole(std::string_view text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, out);
  // The number must fill the text, so "12" reads as 12 while "12abc" and an empty text are
  // refused.
  return ec == std::errc{} && end == last;
}

bool parseWhole(std::string_view text, float& out) { return parseNumberText(text, out); }

}  // namespace

std::string fromInt(int v) { return std::to_string(v); }

std::string fromBool(bool v) { return v ? "true" : "false"; }

std::string fromFloat(float v) {
  return shortestNumberText(v);
}

int toInt(ValueType type, std::string_view text) {
  switch (type) {
    case ValueType::Bool:
      return text == "true" ? 1 : 0;
    case ValueType::Float: {
      const float f = toFloat(type, text);
      // Truncates toward zero; out-of-range floats would be undefined to convert.
      if (!(std::fabs(f) < 2147483648.f)) return 0;
      return static_cast<int>(f);
    }
    case ValueType::Int:
    case ValueType::String:
      break;
  }
  int v = 0;
  return parseWhole(text, v) ? v : 0;
}

bool toBool(ValueType type, std::string_view text) {
  switch (type) {
    case ValueType::Bool:
      return text == "true";
    case ValueType::Int:
      return toInt(type, text) != 0;
    case ValueType::Float:
      return toFloat(type, text) != 0.f;
    case ValueType::String:
      // String text must match exactly: "1" is false here, though toInt reads it as 1.
      return text == "true";
  }
  return false;
}

float toFloat(ValueType type, std::string_view text) {
  if (type == ValueType::Bool) return text == "true" ? 1.f : 0.f;
  float v = 0.f;
  if (!parseWhole(text, v) || !std::isfinite(v)) return 0.f;
  return v;
}

}  // namespace engine::store_text
