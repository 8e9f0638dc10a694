/*
 * Flattens a node tree into the order it is drawn in, then reads that list either as a JSON dump
 * of the scene or to find where a given image is showing. One recursive descent hands the parent's
 * transform, opacity, visibility and z key down, so a node's effective values are ready when it is
 * listed. A stable sort by key follows, and the dump reads the list from the back, the image
 * search from the front. The views hold plain node pointers, so use them before the tree changes.
 */
#include "script/scene_dump.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

// Tree order, each node with the global z it draws at: its own, else its nearest ancestor's.
void walk(engine::Node& node, const engine::AffineTransform& parentWorld, float parentOpacity,
          bool parentVisible, float parentKey, std::vector<std::pair<NodeView, float>>& out) {
  const engine::AffineTransform world = parentWorld * node.nodeToParentTransform();
  // Opacities multiply down the tree: 128 under a parent of 128 gives about 0.252, not 0.5.
  const float opacity = parentOpacity * static_cast<float>(node.getOpacity()) / 255.f;
  // Tests the node's own values; an ancestor's arrive through parentVisible. A hidden node is
  // still listed, with its subtree.
  const bool visible = parentVisible && node.isVisible() && node.getScaleX() != 0.f &&
                       node.getScaleY() != 0.f && node.getOpacity() != 0;
  // Zero means unset, so a child with 0 under a parent at 5 draws at 5 and cannot put itself back
  // to 0.
  const float key = node.getGlobalZOrder() != 0.f ? node.getGlobalZOrder() : parentKey;
  const auto children = node.sortedChildren();
  // Relies on the children being sorted by local z. With children at -1, 0 and 2, the first draws
  // before the node, the others after it.
  auto firstNonNegative = std::find_if(children.begin(), children.end(),
                                       [](engine::Node* c) { return c->getLocalZOrder() >= 0; });
  for (auto it = children.begin(); it != firstNonNegative; ++it)
    walk(**it, world, opacity, visible, key, out);
  out.push_back({{&node, world, opacity, visible}, key});
  for (auto it = firstNonNegative; it != children.end(); ++it)
    walk(**it, world, opacity, visible, key, out);
}

// There is no default case, so a compiler that warns about switches can point out a newly added
// kind.
const char* kindName(engine::NodeKind kind) {
  switch (kind) {
    case engine::NodeKind::Node: return "node";
    case engine::NodeKind::Sprite: return "sprite";
    case engine::NodeKind::Label: return "label";
    case engine::NodeKind::ColorLayer: return "color-layer";
    case engine::NodeKind::ProgressBar: return "progress";
    case engine::NodeKind::Clipping: return "clipping";
    case engine::NodeKind::ScrollView: return "scroll-view";
    case engine::NodeKind::Particles: return "particles";
    case engine::NodeKind::EditBox: return "edit-box";
    case engine::NodeKind::Scene: return "scene";
  }
  return "node";
}

// Rounded to 1/1000 of a unit so dumps compare across machines.
double tidy(double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; }

}  // namespace

// Equal keys keep tree order: A(0), B(5), C(0) comes out as A, C, B.
std::vector<NodeView> nodesInDrawOrder(engine::Node& root) {
  std::vector<std::pair<NodeView, float>> keyed;
  engine::AffineTransform parent;
  if (root.getParent()) parent = root.getParent()->nodeToWorldTransform();
  walk(root, parent, 1.f, true, 0.f, keyed);
  // Nodes with a higher global z draw after all of lower global z, as the renderer draws them.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<NodeView> out;
  out.reserve(keyed.size());
  for (auto& [view, key] : keyed) out.push_back(view);
  return out;
}

nlohmann::json dumpTree(engine::Node& root) {
  auto nodes = nlohmann::json::array();
  for (const NodeView& v : nodesInDrawOrder(root)) {
    engine::Node& n = *v.node;
    nlohmann::json j;
    j["kind"] = kindName(n.kind());
    if (!n.getName().empty()) j["name"] = n.getName();
    if (n.getTag() != engine::kNoTag) j["tag"] = n.getTag();
    if (n.kind() == engine::NodeKind::Sprite) {
      j["image"] = static_cast<engine::Sprite&>(n).getFileName();
    } else if (n.kind() == engine::NodeKind::Label) {
      j["text"] = static_cast<engine::Label&>(n).getString();
    } else if (n.kind() == engine::NodeKind::Particles) {
      j["file"] = static_cast<engine::ParticleSystem&>(n).getFileName();
    }
    // The anchor is a fraction of the content size: 0.5 of a width of 200 is 100. The dumped x and
    // y are the anchor's place in the world.
    const engine::Vec2 anchorLocal{n.getAnchorPoint().x * n.getContentSize().width,
                                   n.getAnchorPoint().y * n.getContentSize().height};
    const engine::Vec2 pos = v.world.apply(anchorLocal);
    const double det = double(v.world.a) * v.world.d - double(v.world.b) * v.world.c;
    const double sx = std::hypot(v.world.a, v.world.b) * (det < 0 ? -1.0 : 1.0);
    const double sy = std::hypot(v.world.c, v.world.d);
    // Clockwise-positive degrees, as the nodes take them.
    const double rotation = -std::atan2(v.world.b, v.world.a) * 180.0 / std::numbers::pi;
    j["x"] = tidy(pos.x);
    j["y"] = tidy(pos.y);
    j["scaleX"] = tidy(sx);
    j["scaleY"] = tidy(sy);
    j["rotation"] = tidy(det < 0 ? -rotation : rotation);
    // Back to the nodes' 0..255 scale: the 0.252 of two nested 128s becomes 64.
    j["opacity"] = static_cast<int>(std::lround(v.opacity * 255.f));
    j["visible"] = v.visible;
    j["z"] = n.getLocalZOrder();
    // The node's own value, not the key it was sorted by, so a node that inherits its z shows 0
    // here.
    j["globalZ"] = n.getGlobalZOrder();
    j["actions"] = n.getNumberOfRunningActions();
    nodes.push_back(std::move(j));
  }
  return nodes;
}

// Leaves `centre` untouched when it answers false, which a `k` below 1 also gets, since the count
// starts at 1.
bool findImageCentre(engine::Node& root, const std::string& image, int k, engine::Vec2& centre) {
  auto views = nodesInDrawOrder(root);
  int seen = 0;
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    if (!it->visible || it->node->kind() != engine::NodeKind::Sprite) continue;
    if (static_cast<engine::Sprite*>(it->node)->getFileName() != image) continue;
    if (++seen == k) {
      // Half the content size is the middle in the node's own coordinates, wherever its anchor is;
      // the world transform then places it.
      const engine::Size s = it->node->getContentSize();
      centre = it->world.apply({s.width * 0.5f, s.height * 0.5f});
      return true;
    }
  }
  return false;
}
