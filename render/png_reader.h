// Reads PNG images into ARGB pixels with libpng, for the texture cache's decoding workers: no
// SDL call (SDL keeps a per-thread error buffer that threads it did not start never free), no
// output on stderr, and no image above engine::kMaxImageSide px a side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "render/image_resample.h"

namespace rendering {

// The pixels, or why there are none (libpng's message, or the size refused).
using PngRead = std::variant<PixelImage, std::string>;

[[nodiscard]] PngRead readPngFile(const std::string& path);
[[nodiscard]] PngRead readPngBytes(std::span<const unsigned char> bytes);
// Why a picture of this size is refused, or nothing when it is not.
[[nodiscard]] std::optional<std::string> refusedSize(std::uint32_t width, std::uint32_t height);

}  // namespace rendering
