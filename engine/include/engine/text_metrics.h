// Measures TTF text, so labels know their size without a renderer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

struct TextStyle {
  std::string fontPath;
  float size = 12.f;
  bool bold = false;
  int outline = 0;
  float wrapWidth = 0.f;  // 0: no wrapping
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Size of the text's box in design units; nothing when the font cannot be read.
  [[nodiscard]] virtual std::optional<Size> measure(const std::string& utf8,
                                                    const TextStyle& style) = 0;
};

// FreeType-backed metrics (faces cached by path).
std::unique_ptr<TextMetrics> makeFreeTypeMetrics();

}  // namespace engine
