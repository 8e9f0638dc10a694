// A clipped view onto a larger container that the player drags.
#pragma once

#include <memory>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollView : public Node {
 public:
  [[nodiscard]] static std::shared_ptr<ScrollView> create(Size viewSize);
  ScrollView();
  ~ScrollView() override;
  [[nodiscard]] NodeKind kind() const override { return NodeKind::ScrollView; }

  void setViewSize(Size s);
  [[nodiscard]] Size getViewSize() const { return viewSize_; }
  void setDirection(ScrollDirection d) { direction_ = d; }
  [[nodiscard]] ScrollDirection getDirection() const { return direction_; }
  // The container holds the scrolled content; its size is the scrollable area.
  [[nodiscard]] Node* getContainer() const { return container_.get(); }
  void setContainerSize(Size s);
  [[nodiscard]] Size getContainerSize() const;
  // The container's position relative to the view; at once, or over `seconds` (an action on
  // the container). Offsets set here are not clamped; only drags keep to the range below.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  [[nodiscard]] Vec2 getContentOffset() const;
  [[nodiscard]] Vec2 minContainerOffset() const;
  [[nodiscard]] Vec2 maxContainerOffset() const;
  // The clip rectangle: the view size in this node's space.
  [[nodiscard]] Rect viewRect() const;
  // Drags scroll the container along the direction, clamped to the offset range. A touch that
  // begins inside the view is claimed without being swallowed: the screen still gets it.
  void setTouchEnabled(bool on);
  [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
  // Kept for the screens that set it; drags always stop at the edges.
  void setBounceable(bool on) { bounceable_ = on; }
  [[nodiscard]] bool isBounceable() const { return bounceable_; }
  [[nodiscard]] bool isDragging() const { return dragging_; }
  void onEnter() override;
  void onExit() override;

 private:
  void dragTo(Vec2 world);
  Size viewSize_;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  std::shared_ptr<Node> container_;
  bool touchEnabled_ = true;
  bool bounceable_ = true;
  bool dragging_ = false;
  ListenerId listener_ = 0;
  Vec2 lastTouch_;  // world position of the last drag step
};

}  // namespace engine
