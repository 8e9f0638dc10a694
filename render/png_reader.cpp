#include "render/png_reader.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/png_header.h"

namespace rendering {
namespace {

struct FreeOnExit {
  png_image& image;
  ~FreeOnExit() { png_image_free(&image); }
};

// One pixel of libpng's 16-bit output (linear light, alpha premultiplied) as the 8-bit output
// gives it: sRGB-encoded, straight alpha.
std::uint32_t argbFromLinear(const png_uint_16* rgba) {
  const std::uint32_t alpha = rgba[3];
  if (alpha == 0) return 0;
  const auto encoded = [alpha](png_uint_16 premultiplied) {
    const double light = std::min(1.0, static_cast<double>(premultiplied) / alpha);
    const double srgb = light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    return static_cast<std::uint32_t>(std::lround(srgb * 255));
  };
  const std::uint32_t a8 = (alpha * 255 + 32767) / 65535;
  return a8 << 24 | encoded(rgba[0]) << 16 | encoded(rgba[1]) << 8 | encoded(rgba[2]);
}

// Finishes a read begun on `image`: checks the size before any pixel memory is taken.
PngRead finish(png_image& image) {
  const FreeOnExit freeOnExit{image};
  if (auto why = refusedSize(image.width, image.height)) return *why;
  PixelImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if ((image.format & PNG_FORMAT_FLAG_LINEAR) != 0) {
    // A 16-bit file: libpng's 8-bit output of interlaced ones is wrong, its 16-bit output right.
    std::vector<png_uint_16> linear(out.pixels.size() * 4);
    image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
    if (png_image_finish_read(&image, nullptr, linear.data(), 0, nullptr) == 0) {
      return std::string(image.message);
    }
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
      out.pixels[i] = argbFromLinear(&linear[i * 4]);
    }
    return out;
  }
  // B, G, R, A bytes are one little-endian ARGB word each; 8-bit output is not premultiplied.
  image.format = PNG_FORMAT_BGRA;
  if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
    return std::string(image.message);
  }
  return out;
}

png_image freshImage() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

std::optional<std::string> refusedSize(std::uint32_t width, std::uint32_t height) {
  if (width <= engine::kMaxImageSide && height <= engine::kMaxImageSide) return std::nullopt;
  return std::to_string(width) + "x" + std::to_string(height) + " px, above " +
         std::to_string(engine::kMaxImageSide) + " a side";
}

PngRead readPngFile(const std::string& path) {
  png_image image = freshImage();
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    std::string why = image.message;
    png_image_free(&image);
    return why;
  }
  return finish(image);
}

PngRead readPngBytes(std::span<const unsigned char> bytes) {
  png_image image = freshImage();
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    std::string why = image.message;
    png_image_free(&image);
    return why;
  }
  return finish(image);
}

}  // namespace rendering
