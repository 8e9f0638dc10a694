/*
 * Reads and writes numbers as text: the whole string must be one number, and a finite float
 * written out reads back as the same float. It uses charconv where the library supports floating
 * point there, and otherwise the C functions with extra checks.
 */
#include "engine/number_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

#if defined(__cpp_lib_to_chars)

template <typename T>
bool parseNumber(std::string_view text, T& out) {
  T v{};
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, v);
  // Trailing text fails, so "12px" is rejected, and out keeps its old value.
  if (ec != std::errc{} || end != last) return false;
  out = v;
  return true;
}

#else

// strtod accepts more than from_chars does: leading blanks, a '+', hexadecimal.
bool fromCharsWouldRead(std::string_view text) {
  if (text.empty()) return false;
  std::string_view digits = text;
  if (digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+' || digits.front() == ' ' ||
      (digits.front() >= '\t' && digits.front() <= '\r')) {
    return false;
  }
  // strtod would read "0x10" as 16, where from_chars stops after the 0.
  return !(digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

template <typename T>
bool parseNumber(std::string_view text, T& out) {
  if (!fromCharsWouldRead(text)) return false;
  // strtof needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // A successful call does not reset errno, so an old ERANGE would look like a failure.
  errno = 0;
  T v{};
  if constexpr (sizeof(T) == sizeof(float)) {
    v = std::strtof(copy.c_str(), &end);
  } else {
    v = std::strtod(copy.c_str(), &end);
  }
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  out = v;
  return true;
}

#endif

}  // namespace

bool parseNumberText(std::string_view text, float& out) { return parseNumber(text, out); }
bool parseNumberText(std::string_view text, double& out) { return parseNumber(text, out); }

std::string shortestNumberText(float value) {
#if defined(__cpp_lib_to_chars)
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
#else
  // Nine significant digits always read back as the same float; fewer often do.
  char buf[64];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    // For 0.25f, one digit gives "0.2", which reads back differently; two give "0.25" and stop.
    // NaN equals nothing, so it runs through all nine.
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
#endif
}

}  // namespace engine
