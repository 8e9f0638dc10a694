#include "render/png_writer.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "engine/file_replace.h"

namespace rendering {
namespace {

// Writes the picture to an open file; false when libpng reports an error or a write fails.
// `chunks` are the text chunks, made by the caller: nothing is built here across the jump.
bool writePngTo(const SDL_Surface& surface, std::FILE* f, png_text* chunks, int chunkCount) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by jumping back here; nothing with a destructor lives across it.
  std::vector<png_byte>* rowBuf = new std::vector<png_byte>(static_cast<std::size_t>(surface.w) * 4);
  if (setjmp(png_jmpbuf(png))) {
    delete rowBuf;
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface.w), static_cast<png_uint_32>(surface.h),
               8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  if (chunkCount > 0) png_set_text(png, info, chunks, chunkCount);
  png_write_info(png, info);
  const auto* base = static_cast<const Uint8*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    png_byte* out = rowBuf->data();
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 p = src[x];
      out[4 * x + 0] = static_cast<png_byte>((p >> 16) & 0xFFu);
      out[4 * x + 1] = static_cast<png_byte>((p >> 8) & 0xFFu);
      out[4 * x + 2] = static_cast<png_byte>(p & 0xFFu);
      out[4 * x + 3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, rowBuf->data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  delete rowBuf;
  return true;
}

}  // namespace

bool writePngFast(const SDL_Surface& surface, const std::string& path, std::span<const PngText> texts) {
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  // libpng keeps pointers into these until the header is written.
  std::vector<png_text> chunks(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    chunks[i].compression = PNG_ITXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].keyword.c_str());
    chunks[i].text = const_cast<char*>(texts[i].text.c_str());
    chunks[i].itxt_length = texts[i].text.size();
  }
  const auto write = [&](std::FILE* f) {
    return writePngTo(surface, f, chunks.data(), static_cast<int>(chunks.size()));
  };
  return engine::replaceRegularFile(path, write) == engine::ReplaceResult::Written;
}

}  // namespace rendering
