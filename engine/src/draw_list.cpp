/*
 * Flattens a node tree into drawing order, back first, in one depth-first walk. The walk yields
 * either draw items for visible nodes, with transform, opacity, color and clip marks, or bare node
 * pointers with hidden nodes included. Local z places siblings during the walk, while global z is
 * noted as a key per item and applied by a sort at the end.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <numeric>

#include "draw_order.h"
#include "engine/node.h"

namespace engine {

namespace {

Color3B multiply(Color3B a, Color3B b) {
  const auto ch = [](std::uint8_t x, std::uint8_t y) {
    // Adding 127 rounds to nearest: 100 times 150 is 15000, and 15127 / 255 gives 59, where plain
    // division would give 58. A channel of 255 leaves the other unchanged.
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127u) / 255u);
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

bool clips(const Node& n) {
  return n.kind() == NodeKind::Clipping || n.kind() == NodeKind::ScrollView;
}

// One depth-first walk in tree draw order. Each emitted item carries the global z of the
// nearest node on its path that set one; a stable sort by it afterwards moves those subtrees.
template <class Item>
struct Walk {
  std::vector<Item>& out;
  // Parallel to out: one key for each emitted item, in the same order.
  std::vector<float> keys;
  bool includeHidden = false;
  bool anyGlobal = false;

  void emit(Item item, float key) {
    out.push_back(std::move(item));
    keys.push_back(key);
    if (key != 0.f) anyGlobal = true;
  }

  void visit(Node& n, const AffineTransform& parentWorld, float parentOpacity, Color3B parentColor,
             std::size_t depth, float inheritedKey) {
    // Returning here skips the whole subtree, not just this node.
    if (!includeHidden && !n.isVisible()) return;
    // Zero means not set, so a child cannot get back to 0 under a parent with global z 5; it
    // inherits the 5.
    const float key = n.getGlobalZOrder() != 0.f ? n.getGlobalZOrder() : inheritedKey;
    const AffineTransform world = parentWorld * n.nodeToParentTransform();
    const float opacity = parentOpacity * (static_cast<float>(n.getOpacity()) / 255.f);
    const Color3B color = multiply(parentColor, n.getColor());
    const auto item = [&](DrawItem::Op op) {
      if constexpr (std::is_same_v<Item, DrawItem>) {
        return DrawItem{op, &n, world, opacity, color, depth};
      } else {
        return &n;
      }
    };
    const bool clipped = clips(n);
    if constexpr (std::is_same_v<Item, DrawItem>) {
      // Both clip marks carry the node's own key, so they move with it. A descendant with another
      // global z is sorted out from between them.
      if (clipped) emit(item(DrawItem::Op::BeginClip), key);
    }
    const auto& children = n.getChildren();  // kept in (local z, attach order) order
    std::size_t i = 0;
    // Relies on the children being sorted: with local z -1, 0 and 2, the first is visited before
    // the node's own Draw and the other two after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
      visit(*children[i], world, opacity, color, depth + 1, key);
    emit(item(DrawItem::Op::Draw), key);
    for (; i < children.size(); ++i) visit(*children[i], world, opacity, color, depth + 1, key);
    if constexpr (std::is_same_v<Item, DrawItem>) {
      if (clipped) emit(item(DrawItem::Op::EndClip), key);
    }
  }

  void finish(std::size_t first) {
    if (!anyGlobal) return;
    const std::size_t n = out.size() - first;
    std::vector<std::size_t> idx(n);
    std::iota(idx.begin(), idx.end(), std::size_t{0});
    // Must be stable so that equal keys keep tree order: keys 0, 5, 0, 5 put the items in order 0,
    // 2, 1, 3.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
    std::vector<Item> sorted;
    sorted.reserve(n);
    for (std::size_t k : idx) sorted.push_back(out[first + k]);
    std::copy(sorted.begin(), sorted.end(), out.begin() + static_cast<std::ptrdiff_t>(first));
  }
};

template <class Item>
void walk(Node& root, std::vector<Item>& out, bool includeHidden) {
  out.clear();
  Walk<Item> w{out, {}, includeHidden, false};
  const std::size_t first = 0;
  // The root's own parent chain places it in the world, as the renderer sees it.
  AffineTransform parentWorld;
  float opacity = 1.f;
  Color3B color = colors::kWhite;
  if (Node* p = root.getParent()) {
    parentWorld = p->nodeToWorldTransform();
    for (Node* q = p; q; q = q->getParent()) {
      opacity *= static_cast<float>(q->getOpacity()) / 255.f;
      color = multiply(color, q->getColor());
    }
  }
  w.keys.reserve(64);
  // Starts from key 0, so a global z set above the root has no effect here.
  w.visit(root, parentWorld, opacity, color, 0, 0.f);
  w.finish(first);
}

}  // namespace

void collectDrawList(Node& root, std::vector<DrawItem>& out) { walk(root, out, false); }

void collectDrawOrder(Node& root, std::vector<Node*>& out) { walk(root, out, true); }

}  // namespace engine
