// Reading the text the host answers and the text the game keeps in string keys. The host and
// the store are outside the game's control, so every reader here answers a default for text
// that is not what it expects, and none of them can fail or overflow.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hoststr {

// A plain decimal integer: optional '-', then digits only, nothing around them, within
// long long. Anything else (empty, spaces, "1e3", "50px", overflow) answers nothing.
[[nodiscard]] std::optional<long long> parseDecimal(std::string_view text);

// A saved timer number ("nextAdmobSeconds", "nextAdmobTime"): milliseconds, never negative.
// Empty, non-numeric, negative or out-of-range text reads 0, which means "no period runs".
[[nodiscard]] long long parseStoredMillis(std::string_view text);

// The cross-promotion banner height in pixels: digits only and within int; otherwise 0.
[[nodiscard]] int parseBannerHeight(std::string_view text);

// True only for exactly "YES" (no case folding, no spaces).
[[nodiscard]] bool isYesAnswer(std::string_view text);

// A number the host passes to a callback as text ("1", "2.0", "-3.5", "nan"). Answers nothing
// for text that is not a whole number in C notation; NaN and infinities are passed through for
// the caller to judge.
[[nodiscard]] std::optional<float> parseHostFloat(std::string_view text);

// The ad event name for the host's float type code: 1 "Benner", 2 "interstitial",
// 3 "rewarded". Any other code (1.5, 0, NaN, ...) answers nothing and the event is ignored.
[[nodiscard]] std::optional<std::string> adNameForTypeCode(float code);

}  // namespace hoststr
