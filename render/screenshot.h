// A headless picture of a scene: the world's visible area rendered by SDL's software renderer
// at the given pixel size and written as a PNG. Callers see no SDL.
#pragma once

#include <string>

namespace engine {
class Node;
}

// False (with one debug-log line) when the size is not positive or the file cannot be written.
bool writeScreenshot(engine::Node& root, int widthPx, int heightPx, const std::string& png);
