// Base64 as particle files embed it: the standard alphabet, '=' padding, and any ASCII
// whitespace between groups (editors wrap long <data> blocks).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Decodes `text`; nothing for a character outside the alphabet, bad padding, a dangling
// character, or output that would exceed `maxBytes`.
[[nodiscard]] std::optional<std::vector<unsigned char>> base64Decode(std::string_view text,
                                                                     std::size_t maxBytes);

}  // namespace engine
