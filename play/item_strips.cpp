/*
 * Lays out one category's icons in a scroll view and then answers questions about them by item
 * number. build has to run first: it fills frames_ and badges_ in step, so that index i in both is
 * item i, and sets view_. These are plain pointers into the node tree that hangs under the item
 * panel, so they are good only while that tree lives. No lock flag is kept anywhere else here:
 * locked reads a badge's visibility and hideBadge clears it.
 */
#include "play/item_strips.h"

#include <string>

#include "app/button_table.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "play/item_locks.h"
#include "play/outfit_catalog.h"

namespace {

constexpr const char* kFrame = "PlayareaSubPanelIcon.png";
constexpr const char* kHighlightedFrame = "PlayareaSubPanelIcon_1.png";
constexpr const char* kVideoBadge = "ThumbCoinPenal_1.png";
constexpr const char* kPriceBadge = "ThumbCoinPenal.png";
// The strip's content starts 150 units in (less the layer offset) and ends as far out; frames
// stand 10 units apart, 70 above the middle of the panel.
constexpr float kEdge = 150.f;
constexpr float kIconGap = 10.f;
constexpr float kRaise = 70.f;
constexpr float kBadgeY = 23.f;

std::shared_ptr<engine::Sprite> makeBadge(int item, const ItemPriceTable& prices) {
  if (item % 2 == 1) return engine::Sprite::create(kVideoBadge);
  auto badge = engine::Sprite::create(kPriceBadge);
  const engine::Size size = badge->getContentSize();
  auto price = engine::Label::createWithTTF(std::to_string(itemPriceOf(prices, item)), "FRAHV.TTF", 20.f);
  price->setPosition(size.width * 0.5f + 10.f, size.height * 0.5f);
  badge->addChild(std::move(price));
  return badge;
}

}  // namespace

void ItemStrip::build(engine::Node& itemPanel, int category, const ItemPriceTable& prices, float GX) {
  category_ = category;
  const engine::Size panel = itemPanel.getContentSize();
  auto view = engine::ScrollView::create(panel);
  view->setDirection(engine::ScrollDirection::Horizontal);
  engine::Node& content = *view->getContainer();

  // j is the left edge of the next frame, hence the half width added for its centre. With GX 0 and
  // frames 100 wide, the centres fall at 200 and 310.
  float j = kEdge - GX;
  float height = 0.f;
  const int count = categoryItemCount(category);
  // The bound is inclusive because item 0 has a frame too: a count of 24 makes 25 frames.
  for (int i = 0; i <= count; ++i) {
    auto frame = engine::Sprite::create(kFrame);
    const engine::Size size = frame->getContentSize();
    frame->setPosition(j + size.width * 0.5f, panel.height * 0.5f + kRaise);
    auto icon = engine::Sprite::create(itemStripIcon(category, i));
    icon->setPosition(size.width * 0.5f, size.height * 0.5f);
    auto badge = makeBadge(i, prices);
    badge->setPosition(size.width * 0.5f, kBadgeY);
    badge->setVisible(itemLockedAtBuild(category, i));
    // The pointers are taken before the moves below, which leave frame and badge empty.
    frames_.push_back(frame.get());
    badges_.push_back(badge.get());
    frame->addChild(std::move(icon));
    frame->addChild(std::move(badge));
    content.addChild(std::move(frame));
    j += size.width + kIconGap;
    height = size.height;
  }
  // j has already passed the last frame and its gap, so the right margin is that gap plus the
  // edge.
  view->setContainerSize({j + kEdge - GX, height});
  view->setPosition(0.f, 0.f);
  view->setScale(0.f);
  view->setTouchEnabled(false);
  view_ = view.get();
  // This has to follow setContainerSize, because farEndOffset works from the container's width.
  view_->setContentOffset(farEndOffset());
  itemPanel.addChild(std::move(view));
}

engine::Vec2 ItemStrip::farEndOffset() const {
  return {-(view_->getContainerSize().width - view_->getViewSize().width), 0.f};
}

void ItemStrip::highlight(int item) {
  for (int i = 0; i <= itemCount(); ++i) {
    frames_[static_cast<std::size_t>(i)]->setTexture(i == item ? kHighlightedFrame : kFrame);
  }
}

engine::Sprite* ItemStrip::frame(int item) const {
  return has(item) ? frames_[static_cast<std::size_t>(item)] : nullptr;
}

engine::Sprite* ItemStrip::badge(int item) const {
  return has(item) ? badges_[static_cast<std::size_t>(item)] : nullptr;
}

// An item outside the strip has no badge and so counts as not locked.
bool ItemStrip::locked(int item) const {
  const engine::Sprite* b = badge(item);
  return b && b->isVisible();
}

void ItemStrip::hideBadge(int item) {
  if (engine::Sprite* b = badge(item)) b->setVisible(false);
}

// Gives -1 before build as well. The view's rectangle is tested first, so a frame scrolled out of
// sight cannot take a tap; a skip of -1 passes over nothing.
int ItemStrip::hit(engine::Vec2 world, int skip) const {
  if (!view_ || !insideScrollView(*view_, world)) return -1;
  for (int i = 0; i <= itemCount(); ++i) {
    if (i == skip) continue;
    if (hitsNode(*frames_[static_cast<std::size_t>(i)], nullptr, world)) return i;
  }
  return -1;
}
