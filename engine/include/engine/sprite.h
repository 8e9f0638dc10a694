// An image by file name. It takes the image's size; a missing image leaves an empty sprite
// (size 0) and one line in the debug log.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

enum class BlendMode { Normal, Additive, Premultiplied };

class Sprite : public Node {
 public:
  // Anchor (0.5, 0.5). An empty name makes an empty sprite without a log line.
  [[nodiscard]] static std::shared_ptr<Sprite> create(const std::string& fileName = {});
  Sprite();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Sprite; }

  // Shows another image and takes its size.
  void setTexture(const std::string& fileName);
  [[nodiscard]] const std::string& getFileName() const { return fileName_; }
  // False for a missing image: nothing is drawn.
  [[nodiscard]] bool hasImage() const { return hasImage_; }
  void setBlendMode(BlendMode m) { blend_ = m; }
  [[nodiscard]] BlendMode getBlendMode() const { return blend_; }

 private:
  std::string fileName_;
  bool hasImage_ = false;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
