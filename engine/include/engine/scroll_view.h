// A clipped view onto a larger container that the player drags.
#pragma once

#include <memory>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollView : public Node {
 public:
  static std::shared_ptr<ScrollView> create(Size viewSize);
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
  // The container's position relative to the view; at once, or over `seconds`.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  [[nodiscard]] Vec2 getContentOffset() const;
  [[nodiscard]] Vec2 minContainerOffset() const;
  [[nodiscard]] Vec2 maxContainerOffset() const;
  void setTouchEnabled(bool on);
  [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
  void setBounceable(bool on) { bounceable_ = on; }
  [[nodiscard]] bool isDragging() const { return dragging_; }
  void onEnter() override;
  void onExit() override;

 private:
  Size viewSize_;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  std::shared_ptr<Node> container_;
  bool touchEnabled_ = true;
  bool bounceable_ = true;
  bool dragging_ = false;
  ListenerId listener_ = 0;
  Vec2 lastTouch_;
};

}  // namespace engine
