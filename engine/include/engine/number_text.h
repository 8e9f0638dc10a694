// Decimal text to and from floating-point numbers, exactly as std::from_chars and
// std::to_chars read and write them: no leading blanks or '+', no locale, the whole text or
// nothing. Standard libraries without the floating-point forms of those (the web build's)
// get the same answers from the C library.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The number that the whole of `text` spells; false (leaving `out`) when it spells none or
// one out of the type's range.
bool parseNumberText(std::string_view text, float& out);
bool parseNumberText(std::string_view text, double& out);

// The shortest text that reads back as exactly `value`.
std::string shortestNumberText(float value);

}  // namespace engine
