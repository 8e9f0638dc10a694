// A PNG's pixel size as its header states it, read without decoding the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Images larger than this a side are refused wherever the game reads one: our largest is
// 1084x2700, and one of 20000x20000 would take gigabytes and a minute to decode.
inline constexpr std::uint32_t kMaxImageSide = 4096;

// The bytes the size is read from: the signature and the IHDR chunk's length, type and size.
inline constexpr std::size_t kPngHeaderBytes = 24;

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size from the first kPngHeaderBytes of a file: the signature, then a first chunk that is a
// 13-byte IHDR whose first fields are the width and the height, big-endian. Nothing for fewer
// bytes, anything else, or a side of 0 or above 2^31 - 1 (the format's own limits).
[[nodiscard]] std::optional<PngSize> readPngHeader(std::span<const unsigned char> bytes);

}  // namespace engine
