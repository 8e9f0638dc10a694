// The running scene as the driver shows it: nodes in draw order with their world placement.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace engine {
class Node;
}

struct NodeView {
  engine::Node* node = nullptr;
  engine::AffineTransform world;
  float opacity = 1.f;   // effective, 0..1
  bool visible = true;   // effective: it and every parent visible, no zero scale or opacity
};

// Every node under `root` (invisible ones included), back to front.
[[nodiscard]] std::vector<NodeView> nodesInDrawOrder(engine::Node& root);
[[nodiscard]] nlohmann::json dumpTree(engine::Node& root);
// Centre of the k-th (1-based) effectively visible node showing `image`, front-most first.
[[nodiscard]] bool findImageCentre(engine::Node& root, const std::string& image, int k,
                                   engine::Vec2& centre);
