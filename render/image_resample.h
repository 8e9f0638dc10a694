// Resizes 32-bit images with alpha for drawing at their on-screen size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

// resampleImage a few rows at a time, for a thread that also runs the game's frames: each call
// goes on from where the last stopped, and the pixels are resampleImage's. The source stays
// where it is, unchanged, until the resize is done.
class ImageResample {
 public:
  ImageResample(const std::uint32_t* src, int srcWidth, int srcHeight, int srcPitchPixels,
                int dstWidth, int dstHeight);
  ~ImageResample();
  ImageResample(const ImageResample&) = delete;
  ImageResample& operator=(const ImageResample&) = delete;

  // Makes rows while `more()` answers true (asked after each row, so a call makes at least
  // one); true once the image is whole.
  bool resampleWhile(const std::function<bool()>& more);
  // The image, once whole.
  [[nodiscard]] PixelImage take();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

}  // namespace rendering
