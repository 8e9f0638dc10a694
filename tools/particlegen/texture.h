// The small white particle sprites the effects tint: soft dots, stars, four-point sparkles,
// hearts, confetti squares and rings, drawn antialiased and stored as PNG.
#pragma once

#include <string>
#include <vector>

namespace particlegen {

// Straight (not premultiplied) RGBA, white, the shape in the alpha channel. `size` is the
// square's side in pixels. Throws std::runtime_error for an unknown shape.
std::vector<unsigned char> drawShape(const std::string& shape, int size);

// PNG bytes of an RGBA image; no time or text chunks, so the same pixels give the same file.
std::vector<unsigned char> encodePng(const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace particlegen
