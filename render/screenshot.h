// A headless picture of a scene: the world's visible area rendered by SDL's software renderer
// at the given pixel size and written as a PNG. Callers see no SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Node;
}

// False (with one debug-log line) when the size is not positive or the file cannot be written.
bool writeScreenshot(engine::Node& root, int widthPx, int heightPx, const std::string& png);

// The screen's picture kept in memory as a screenshot would draw it: 0xAARRGGBB pixels, rows
// from the top. Nothing (with one debug-log line) when it cannot be drawn.
struct ScreenPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};
std::optional<ScreenPixels> screenPixels(engine::Node& root, int widthPx, int heightPx);

// A text chunk (international text, uncompressed) written into a picture.
struct PictureText {
  std::string keyword;
  std::string text;
};

// A picture of a tree of its own: `world` design units (origin lower left) drawn over
// widthPx x heightPx pixels on a transparent ground, with `texts` as chunks before the pixels.
// The target is handled as a screenshot's is. False (with one debug-log line) otherwise.
bool writePicture(engine::Node& root, engine::Size world, int widthPx, int heightPx,
                  const std::string& png, std::span<const PictureText> texts);
