// Writes 32-bit pixels as an RGBA PNG with libpng, tuned for speed over size: screenshots are
// written often by scripted runs and read by people and tests, not shipped.
#pragma once

#include <span>
#include <string>

struct SDL_Surface;

namespace rendering {

// The surface must be ARGB8888. The picture is written to a new file in the target's folder and
// renamed over `path`, so `path` is either the old file or the whole new one. False, with
// nothing changed, when the file cannot be written or `path` exists and is not a regular file
// (a device, a folder, a symbolic link).
// `texts` go in as uncompressed international text chunks before the pixels.
struct PngText {
  std::string keyword;  // 1 to 79 Latin-1 characters
  std::string text;     // UTF-8
};
bool writePngFast(const SDL_Surface& surface, const std::string& path,
                  std::span<const PngText> texts = {});

}  // namespace rendering
