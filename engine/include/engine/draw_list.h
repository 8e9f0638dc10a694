// The scene in draw order with world transforms: what the renderer draws and the driver dumps.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

struct DrawItem {
  enum class Op {
    Draw,       // draw `node`'s own content
    BeginClip,  // `node` is a clipping node or a scroll view: clip what follows until EndClip
    EndClip,
  };
  Op op = Op::Draw;
  Node* node = nullptr;
  AffineTransform world;       // node space to world space
  float opacity = 1.f;         // effective opacity 0..1 (multiplied down the tree)
  Color3B color;               // effective tint (multiplied down the tree)
  std::size_t depth = 0;       // nesting depth in the tree
};

// Walks the visible part of the tree under `root` in draw order: children with negative local z
// before their parent's content, then the rest; subtrees with a non-zero global z are moved to
// their place in the global order. Invisible nodes and their subtrees are skipped. `out` is
// cleared first, so one buffer can serve every frame.
void collectDrawList(Node& root, std::vector<DrawItem>& out);

}  // namespace engine
