// Clips its children to a stencil node's image (pixels above the alpha threshold), or to
// everything outside it when inverted.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  [[nodiscard]] static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr);
  ClippingNode();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Clipping; }

  void setStencil(NodePtr stencil);
  // The stencil is not a child: it is placed in this node's space and never drawn itself.
  [[nodiscard]] Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool on) { inverted_ = on; }
  [[nodiscard]] bool isInverted() const { return inverted_; }
  // Stencil pixels with alpha above the threshold (0..1) clip; 1 means the whole stencil box.
  // Clamped to 0..1.
  void setAlphaThreshold(float t);
  [[nodiscard]] float getAlphaThreshold() const { return alphaThreshold_; }
  void onEnter() override;
  void onExit() override;

 private:
  NodePtr stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1.f;
};

}  // namespace engine
