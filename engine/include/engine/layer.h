// Layers and scenes: containers the size of the visible area.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

// A plain container sized to the visible area, anchor (0, 0).
class Layer : public Node {
 public:
  [[nodiscard]] static std::shared_ptr<Layer> create();
  Layer();
};

// A layer filled with one colour (alpha from its opacity).
class ColorLayer : public Layer {
 public:
  [[nodiscard]] static std::shared_ptr<ColorLayer> create(Color4B color);
  [[nodiscard]] static std::shared_ptr<ColorLayer> create(Color4B color, float width, float height);
  [[nodiscard]] NodeKind kind() const override { return NodeKind::ColorLayer; }
};

// The root of a screen. Screens derive from it.
class Scene : public Node {
 public:
  [[nodiscard]] static std::shared_ptr<Scene> create();
  Scene();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Scene; }
  // The screen's class name as the driver shows it ("PlayArea", "LevelScreen", ...).
  [[nodiscard]] virtual std::string className() const { return "Scene"; }
  // The screens this one opens next, by class name, the likeliest first: where the pictures
  // decode on the drawing thread, the spare time of its frames decodes theirs ahead, so their
  // first frame finds them in.
  [[nodiscard]] virtual std::vector<std::string> scenesAhead() const { return {}; }
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
