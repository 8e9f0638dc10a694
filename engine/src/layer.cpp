/*
 * Creates layers and scenes that take the director's visible size once, at construction, and
 * coloured layers whose RGBA value is split between node colour and opacity.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
  setAnchorPoint({0.f, 0.f});
  setContentSize(Director::getInstance().getVisibleSize());
}

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B color) {
  auto layer = std::make_shared<ColorLayer>();
  layer->setColor({color.r, color.g, color.b});
  layer->setOpacity(color.a);
  return layer;
}

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
  auto layer = create(color);
  // The size is set last, so it replaces whatever size construction gave the layer.
  layer->setContentSize({width, height});
  return layer;
}

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
  setAnchorPoint({0.f, 0.f});
  setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace engine
