// A screen's nodes built from rows that read like the screen's own layout table: image or
// text, parent, position, scale, z-order, anchor and starting visibility. Each row names its
// node; later rows name earlier ones as their parent. A screen may still build a node by hand
// where a row would not fit, and attach it under a node of the set.
//
//   NodeSet nodes = buildNodes(*this, {
//       {.name = "bg", .image = "PlayAreaBg_1.png", .position = {320, 568}},
//       {.name = "panel", .image = "PlayareaDownPenal.png", .parent = "bg", .position = {100, 40}, .z = 2},
//       {.name = "coins", .text = "120", .font = "FRAHV.TTF", .fontSize = 30, .parent = "panel",
//        .position = {60, 20}},
//       {.name = "layer", .position = {GameLayerPositionX, GameLayerPositionY}, .z = 1},
//   });
//   nodes.sprite("bg")->setOpacity(0);
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
class Label;
}  // namespace engine

struct NodeRow {
  std::string name;
  // A sprite when set; else a label when `font` is set; else a layer the size of the visible
  // area (a group node).
  std::string image;
  std::string text;
  std::string font;
  float fontSize = 0.f;
  // A node named in an earlier row; empty: the root the table is built on.
  std::string parent;
  engine::Vec2 position;
  // Both axes; `scaleY` set (non-negative) gives the y axis its own.
  float scale = 1.f;
  float scaleY = -1.f;
  int z = 0;
  // Sprites and labels default to their centre, plain layers to their corner.
  engine::Vec2 anchor{-1.f, -1.f};
  bool visible = true;
  int tag = -1;
  std::uint8_t opacity = 255;
};

class NodeSet {
 public:
  // The node of that row, or nullptr for a name no row had.
  [[nodiscard]] engine::Node* operator[](std::string_view name) const;
  [[nodiscard]] engine::Sprite* sprite(std::string_view name) const;
  [[nodiscard]] engine::Label* label(std::string_view name) const;
  void put(std::string name, engine::Node* node);
  [[nodiscard]] std::size_t size() const { return nodes_.size(); }

 private:
  std::map<std::string, engine::Node*, std::less<>> nodes_;
};

// One node, made from its row (not attached).
[[nodiscard]] std::shared_ptr<engine::Node> makeNode(const NodeRow& row);
// Builds the rows in order under `root` (or their parents) and answers every node by name.
// A row whose parent no earlier row named is attached to the root.
NodeSet buildNodes(engine::Node& root, std::span<const NodeRow> rows);
NodeSet buildNodes(engine::Node& root, std::initializer_list<NodeRow> rows);
// The same, adding to a set built before (a screen that builds its nodes in several steps).
void buildNodes(engine::Node& root, std::span<const NodeRow> rows, NodeSet& into);
void buildNodes(engine::Node& root, std::initializer_list<NodeRow> rows, NodeSet& into);
