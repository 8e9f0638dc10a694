/*
 * Turns text from outside the game into numbers and flags, with an empty result, 0 or false for
 * anything unexpected. The two whole-number readers leave the syntax to parseDecimal and then
 * narrow the range themselves.
 */
#include "app/host_strings.h"
#include "engine/number_text.h"

#include <charconv>
#include <limits>

namespace hoststr {

std::optional<long long> parseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a '-' but no '+' and no spaces, which is the strictness wanted here.
  auto [end, ec] = std::from_chars(first, last, value, 10);
  // Parsing stops at the first non-digit, so "50px" yields 50 with `end` on the 'p'; comparing
  // with `last` rejects it. Overflow arrives through `ec`.
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

long long parseStoredMillis(std::string_view text) {
  const auto value = parseDecimal(text);
  if (!value || *value < 0) return 0;
  return *value;
}

int parseBannerHeight(std::string_view text) {
  const auto value = parseDecimal(text);
  // The range is checked before the cast: 3000000000 fits long long but not int, so it reads 0.
  if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(*value);
}

bool isYesAnswer(std::string_view text) { return text == "YES"; }

std::optional<float> parseHostFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0.f;
  if (!engine::parseNumberText(text, value)) return std::nullopt;
  return value;
}

// Exact comparison works because 1, 2 and 3 have exact float values; NaN equals none of them and
// falls through.
std::optional<std::string> adNameForTypeCode(float code) {
  if (code == 1.f) return std::string("Benner");
  if (code == 2.f) return std::string("interstitial");
  if (code == 3.f) return std::string("rewarded");
  return std::nullopt;
}

}  // namespace hoststr
