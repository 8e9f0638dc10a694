#include "engine/clipping_node.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
  auto node = make<ClippingNode>();
  node->setStencil(std::move(stencil));
  return node;
}

ClippingNode::ClippingNode() = default;

void ClippingNode::setStencil(NodePtr stencil) {
  if (stencil == stencil_) return;
  // The stencil lives in the scene with this node, so its own actions run and stop with it.
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = std::move(stencil);
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float t) {
  alphaThreshold_ = t >= 0.f ? std::min(t, 1.f) : 0.f;  // NaN reads 0
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

}  // namespace engine
