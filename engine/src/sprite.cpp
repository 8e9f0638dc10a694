#include "engine/sprite.h"

#include "engine/debug_log.h"
#include "engine/services.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName) {
  auto sprite = std::make_shared<Sprite>();
  if (!fileName.empty()) sprite->setTexture(fileName);
  return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setTexture(const std::string& fileName) {
  const bool reported = !hasImage_ && fileName_ == fileName;
  fileName_ = fileName;
  const auto size = fileName.empty() ? std::nullopt : services().assets().imageSize(fileName);
  hasImage_ = size.has_value();
  setContentSize(size.value_or(Size{}));
  // One line per missing image, not one per frame of an animation that keeps asking for it. A
  // file that is there but cannot be shown has had its line from the catalog.
  if (!hasImage_ && !fileName.empty() && !reported && !services().assets().exists(fileName)) {
    debugLog("Sprite: missing image \"" + fileName + "\"");
  }
}

}  // namespace engine
