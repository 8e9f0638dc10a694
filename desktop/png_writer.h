// Writes 32-bit pixels as an RGBA PNG with libpng, tuned for speed over size: screenshots are
// written often by scripted runs and read by people and tests, not shipped.
#pragma once

#include <string>

struct SDL_Surface;

namespace desktop {

// The surface must be ARGB8888. False when the file cannot be written.
bool writePngFast(const SDL_Surface& surface, const std::string& path);

}  // namespace desktop
