// Resizes 32-bit images with alpha for drawing at their on-screen size.
#pragma once

#include <cstdint>
#include <vector>

namespace rendering {

// Pixels as 32-bit words with alpha in the top byte (SDL's ARGB8888 layout); rows are packed.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Area-averages when shrinking and interpolates linearly when growing, each axis on its own.
// Colours are weighted by their alpha, so transparent pixels do not darken the edges of what
// is drawn. A zero or negative target size gives an empty image.
[[nodiscard]] PixelImage resampleImage(const std::uint32_t* src, int srcWidth, int srcHeight,
                                       int srcPitchPixels, int dstWidth, int dstHeight);

}  // namespace rendering
