#include "render/png_reader.h"

#include <png.h>

#include "engine/png_header.h"

namespace rendering {
namespace {

struct FreeOnExit {
  png_image& image;
  ~FreeOnExit() { png_image_free(&image); }
};

// Finishes a read begun on `image`: checks the size before any pixel memory is taken.
PngRead finish(png_image& image) {
  const FreeOnExit freeOnExit{image};
  if (image.width > engine::kMaxImageSide || image.height > engine::kMaxImageSide) {
    return std::to_string(image.width) + "x" + std::to_string(image.height) + " px, above " +
           std::to_string(engine::kMaxImageSide) + " a side";
  }
  // B, G, R, A bytes are one little-endian ARGB word each; 8-bit output is not premultiplied.
  image.format = PNG_FORMAT_BGRA;
  PixelImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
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
