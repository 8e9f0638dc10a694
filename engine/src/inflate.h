// Inflating compressed blocks of content files with a hard cap on the output, so a small
// "zip bomb" cannot make the game allocate without bound.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// Inflates a gzip or zlib stream (detected from its header). Nothing for a corrupt or truncated
// stream, or one that inflates to more than `maxBytes`.
[[nodiscard]] std::optional<std::vector<unsigned char>> inflateGzipOrZlib(
    const std::vector<unsigned char>& compressed, std::size_t maxBytes);

}  // namespace engine
