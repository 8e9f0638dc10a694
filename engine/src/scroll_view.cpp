#include "engine/scroll_view.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"

namespace engine {
namespace {

// Tag of the container's offset animation, so a new scroll or a drag replaces it.
constexpr int kOffsetAnimationTag = 0x5C01;
// How long an "animated" offset change takes when no duration is given.
constexpr float kDefaultScrollSeconds = 0.15f;

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
  auto view = make<ScrollView>();
  view->setViewSize(viewSize);
  return view;
}

ScrollView::ScrollView() : container_(Node::create()) { addChild(container_); }

ScrollView::~ScrollView() {
  if (listener_ != 0 && Director::exists()) {
    Director::getInstance().getEventDispatcher().removeListener(listener_);
  }
}

void ScrollView::setViewSize(Size s) {
  viewSize_ = s;
  setContentSize(s);
}

void ScrollView::setContainerSize(Size s) { container_->setContentSize(s); }

Size ScrollView::getContainerSize() const { return container_->getContentSize(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kDefaultScrollSeconds);
    return;
  }
  // Set by the screen: not clamped, so content may be parked beyond its edges on purpose.
  container_->stopActionByTag(kOffsetAnimationTag);
  container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
  container_->stopActionByTag(kOffsetAnimationTag);
  ActionPtr move = act::moveTo(std::max(0.f, seconds), offset);
  move->setTag(kOffsetAnimationTag);
  container_->runAction(std::move(move));
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Vec2 ScrollView::minContainerOffset() const {
  const Size c = getContainerSize();
  // A container smaller than the view cannot scroll: its minimum is the resting offset 0.
  return {std::min(0.f, viewSize_.width - c.width * container_->getScaleX()),
          std::min(0.f, viewSize_.height - c.height * container_->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const { return {0.f, 0.f}; }

Rect ScrollView::viewRect() const { return {0.f, 0.f, viewSize_.width, viewSize_.height}; }

void ScrollView::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (!on) dragging_ = false;
}

void ScrollView::dragTo(Vec2 world) {
  const Vec2 now = convertToNodeSpace(world);
  const Vec2 before = convertToNodeSpace(lastTouch_);
  lastTouch_ = world;
  Vec2 delta = now - before;
  if (direction_ == ScrollDirection::Vertical) delta.x = 0.f;
  if (direction_ == ScrollDirection::Horizontal) delta.y = 0.f;
  const Vec2 lo = minContainerOffset();
  const Vec2 hi = maxContainerOffset();
  const Vec2 at = getContentOffset() + delta;
  // An offset parked outside the range by the screen snaps to the nearest edge on the first
  // drag along that axis; the other axis is left alone.
  Vec2 next = getContentOffset();
  if (direction_ != ScrollDirection::Vertical) next.x = std::clamp(at.x, lo.x, hi.x);
  if (direction_ != ScrollDirection::Horizontal) next.y = std::clamp(at.y, lo.y, hi.y);
  container_->setPosition(next);
}

void ScrollView::onEnter() {
  Node::onEnter();
  if (listener_ != 0) return;
  TouchListener l;
  l.onBegan = [this](const Touch& t) {
    if (!touchEnabled_ || !isEffectivelyVisible()) return false;
    if (!viewRect().containsPoint(convertToNodeSpace(t.location))) return false;
    container_->stopActionByTag(kOffsetAnimationTag);
    dragging_ = true;
    lastTouch_ = t.location;
    return true;
  };
  l.onMoved = [this](const Touch& t) {
    if (dragging_ && touchEnabled_) dragTo(t.location);
  };
  l.onEnded = [this](const Touch&) { dragging_ = false; };
  l.onCancelled = [this](const Touch&) { dragging_ = false; };
  // The screen behind still sees the touch: its own handlers tell taps on the content from
  // drags.
  l.swallow = false;
  listener_ = Director::getInstance().getEventDispatcher().addTouchListener(this, std::move(l));
}

void ScrollView::onExit() {
  if (listener_ != 0) {
    Director::getInstance().getEventDispatcher().removeListener(listener_);
    listener_ = 0;
  }
  dragging_ = false;
  Node::onExit();
}

}  // namespace engine
