// Reads one text chunk of a PNG file without decoding its pixels: what a picture carries beside
// what it shows. Only the chunks before the pixels are read; the file is checked as libpng reads
// it, its chunk checksums included.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rendering {

// Larger files are refused before they are read.
inline constexpr std::uintmax_t kMaxTextPngBytes = 16u << 20;
// And pictures wider or higher than this.
inline constexpr std::uint32_t kMaxTextPngSide = 8192;

struct PngTextRead {
  std::optional<std::string> text;  // the first international text chunk under the keyword
  std::string error;                // why there is none, when there is none
};

[[nodiscard]] PngTextRead readPngText(const std::string& path, const std::string& keyword);
[[nodiscard]] PngTextRead readPngTextBytes(std::span<const unsigned char> bytes,
                                           const std::string& keyword);

}  // namespace rendering
