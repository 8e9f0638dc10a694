/*
 * Flattens the state a draw item is drawn from into bytes at the end of a string, so that items
 * can be compared by their bytes. appendSignature() leaves room for a length, lets Bytes::item()
 * write the fields shared by all kinds and then those of the node's kind, and fills the length in
 * last. A clipping node's stencil goes through item() again, part by part. A property that changes
 * how a node looks has to be written here, or two different looks give the same bytes. Node
 * addresses are among the bytes, so they mean something only within the running process.
 */
#include "render/draw_signature.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/clipping_node.h"
#include "engine/edit_box.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace rendering {
namespace {

struct Bytes {
  std::string& out;

  // Copies the object's memory as it is, padding included, so a struct with padding needs an
  // overload that writes its fields. Floats go in by their bits: 0.f and -0.f differ.
  template <class T>
  void put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
  }
  // The size goes first to keep neighbours apart: "ab", "c" and "a", "bc" would otherwise give the
  // same bytes.
  void put(const std::string& s) {
    put(s.size());
    out.append(s);
  }
  void put(const engine::AffineTransform& m) {
    const float f[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    put(f);
  }
  void put(engine::Size s) {
    put(s.width);
    put(s.height);
  }
  void put(engine::Color3B c) {
    for (std::uint8_t v : {c.r, c.g, c.b}) put(v);
  }
  void put(engine::Color4B c) {
    for (std::uint8_t v : {c.r, c.g, c.b, c.a}) put(v);
  }
  void put(const engine::Rect& r) {
    for (float f : {r.origin.x, r.origin.y, r.size.width, r.size.height}) put(f);
  }

  // Leaves out colour and opacity, which item() has already written for a sprite that is an item
  // itself.
  void sprite(const engine::Sprite& s) {
    put(s.getFileName());
    put(s.hasImage());
    put(s.getContentSize());
    put(s.getBlendMode());
  }

  void item(const engine::DrawItem& it) {
    put(it.op);
    // The address itself, so two nodes that look alike still give different bytes.
    put(it.node);
    if (it.node == nullptr) return;
    const engine::Node& n = *it.node;
    put(n.kind());
    put(it.world);
    put(it.opacity);
    put(it.color);
    if (it.op == engine::DrawItem::Op::EndClip) return;
    if (it.op == engine::DrawItem::Op::BeginClip) {
      if (n.kind() == engine::NodeKind::ScrollView) {
        put(static_cast<const engine::ScrollView&>(n).getViewSize());
      } else if (n.kind() == engine::NodeKind::Clipping) {
        const auto& clip = static_cast<const engine::ClippingNode&>(n);
        put(clip.isInverted());
        put(clip.getAlphaThreshold());
        if (engine::Node* stencil = clip.getStencil()) {
          // The stencil is drawn in the clipping node's space: its own tree as it stands.
          put(stencil->nodeToParentTransform());
          put(stencil->getContentSize());
          std::vector<engine::DrawItem> parts;
          engine::collectDrawList(*stencil, parts);
          // The count marks how many parts follow; each goes through item(), so a clipping node
          // inside the stencil brings its own stencil too.
          put(parts.size());
          for (const engine::DrawItem& p : parts) item(p);
        }
      }
      return;
    }
    switch (n.kind()) {
      case engine::NodeKind::Sprite:
        sprite(static_cast<const engine::Sprite&>(n));
        break;
      case engine::NodeKind::Label: {
        const auto& l = static_cast<const engine::Label&>(n);
        put(l.getString());
        put(l.getFontPath());
        put(l.getFontSize());
        put(l.getTextColor());
        put(l.getOutlineWidth());
        put(l.getOutlineColor());
        put(l.isBold());
        put(l.getAlignment());
        put(l.getDimensions());
        put(l.getContentSize());
        break;
      }
      case engine::NodeKind::ColorLayer:
        put(n.getContentSize());
        break;
      case engine::NodeKind::ProgressBar: {
        const auto& p = static_cast<const engine::ProgressBar&>(n);
        put(n.getContentSize());
        put(p.shownUnitRect());
        if (const engine::Sprite* s = p.getSprite()) {
          sprite(*s);
          // The bar's inner sprite is no draw item here, so its tint and opacity have to be
          // written separately from the bar's own.
          put(s->getColor());
          put(s->getOpacity());
        }
        break;
      }
      case engine::NodeKind::EditBox: {
        const auto& box = static_cast<const engine::EditBox&>(n);
        put(box.getBackground());
        put(n.getContentSize());
        break;
      }
      case engine::NodeKind::Particles: {
        // Only the particles alive now and where they are: the renderer treats a system that
        // has any as changing every frame.
        const auto& p = static_cast<const engine::ParticleSystem&>(n);
        put(p.particles().size());
        break;
      }
      default:
        // Plain nodes, layers and scenes draw nothing of their own.
        break;
    }
  }
};

}  // namespace

void appendSignature(const engine::DrawItem& item, std::string& out) {
  // An offset, not a pointer, because appending may move the string's storage.
  const std::size_t lengthAt = out.size();
  out.resize(lengthAt + sizeof(std::uint32_t));
  Bytes{out}.item(item);
  // Counts the item's bytes without the four of the length: starting at 10, an item that ends at
  // 74 has length 60.
  const auto length = static_cast<std::uint32_t>(out.size() - lengthAt - sizeof(std::uint32_t));
  std::memcpy(out.data() + lengthAt, &length, sizeof(length));
}

}  // namespace rendering
