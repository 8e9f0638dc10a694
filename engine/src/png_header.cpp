/*
 * Reads the width and height from the start of a PNG without decoding pixels, giving nothing
 * unless the signature, first chunk and both dimensions pass.
 */
#include "engine/png_header.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

std::uint32_t readBigEndian32(const unsigned char* p) {
  // Each byte is widened before its shift, as 0x80 or more moved up 24 bits overflows a signed
  // int.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

std::optional<PngSize> readPngHeader(std::span<const unsigned char> bytes) {
  if (bytes.size() < kPngHeaderBytes) return std::nullopt;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::array<unsigned char, 4> kIhdr{'I', 'H', 'D', 'R'};
  if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ||
      readBigEndian32(&bytes[8]) != 13 || !std::equal(kIhdr.begin(), kIhdr.end(), bytes.begin() + 12)) {
    return std::nullopt;
  }
  const PngSize size{readBigEndian32(&bytes[16]), readBigEndian32(&bytes[20])};
  // PNG caps each dimension at 2^31 - 1, so a larger value marks a bad header.
  constexpr std::uint32_t kFormatLimit = 0x7fffffffu;
  if (size.width == 0 || size.height == 0 || size.width > kFormatLimit || size.height > kFormatLimit) {
    return std::nullopt;
  }
  return size;
}

}  // namespace engine
