/*
 * Turns layout rows into engine nodes and records them by name. buildNodes takes the rows in
 * order, has makeNode create each one, attaches it to its parent and puts it in the set, where
 * later rows and the screen look it up. The set holds bare pointers, so an entry is good only
 * while something else owns the node.
 */
#include "app/node_table.h"

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"

// Uses find because the map's own [] would insert an empty entry for an unknown name.
engine::Node* NodeSet::operator[](std::string_view name) const {
  auto it = nodes_.find(name);
  return it == nodes_.end() ? nullptr : it->second;
}

engine::Sprite* NodeSet::sprite(std::string_view name) const {
  engine::Node* node = (*this)[name];
  // The kind test is what makes the static_cast valid; a missing node or one of another kind gives
  // nullptr.
  return node && node->kind() == engine::NodeKind::Sprite ? static_cast<engine::Sprite*>(node)
                                                          : nullptr;
}

engine::Label* NodeSet::label(std::string_view name) const {
  engine::Node* node = (*this)[name];
  return node && node->kind() == engine::NodeKind::Label ? static_cast<engine::Label*>(node)
                                                         : nullptr;
}

// A name used twice ends up pointing at the newer node; the older one stays in the tree but can't
// be looked up.
void NodeSet::put(std::string name, engine::Node* node) { nodes_[std::move(name)] = node; }

std::shared_ptr<engine::Node> makeNode(const NodeRow& row) {
  std::shared_ptr<engine::Node> node;
  if (!row.image.empty()) {
    node = engine::Sprite::create(row.image);
  } else if (!row.font.empty()) {
    node = engine::Label::createWithTTF(row.text, row.font, row.fontSize);
  } else {
    node = engine::Layer::create();
  }
  // Both parts must be non-negative to count: {0.5, -1} leaves the node's default anchor.
  if (row.anchor.x >= 0.f && row.anchor.y >= 0.f) node->setAnchorPoint(row.anchor);
  node->setPosition(row.position);
  // A `scaleY` of 0 counts as set; only a negative one copies `scale`.
  node->setScale(row.scale, row.scaleY >= 0.f ? row.scaleY : row.scale);
  node->setVisible(row.visible);
  node->setOpacity(row.opacity);
  if (row.tag >= 0) node->setTag(row.tag);
  node->setName(row.name);
  return node;
}

void buildNodes(engine::Node& root, std::span<const NodeRow> rows, NodeSet& into) {
  for (const NodeRow& row : rows) {
    auto node = makeNode(row);
    engine::Node* parent = row.parent.empty() ? &root : into[row.parent];
    if (!parent) parent = &root;
    parent->addChild(node, row.z);
    // Recorded before the next row is read, so that row can name this node as its parent.
    into.put(row.name, node.get());
  }
}

NodeSet buildNodes(engine::Node& root, std::span<const NodeRow> rows) {
  NodeSet set;
  buildNodes(root, rows, set);
  return set;
}

NodeSet buildNodes(engine::Node& root, std::initializer_list<NodeRow> rows) {
  return buildNodes(root, std::span<const NodeRow>(rows.begin(), rows.size()));
}

void buildNodes(engine::Node& root, std::initializer_list<NodeRow> rows, NodeSet& into) {
  buildNodes(root, std::span<const NodeRow>(rows.begin(), rows.size()), into);
}
