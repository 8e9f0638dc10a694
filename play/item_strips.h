// A category's item strip on the play screen's item panel: a horizontal scroll view with an
// icon frame per item 0 to CategoryItemCount, each holding the item's icon and its lock badge
// (the video badge on odd items, the price badge on even ones). A shown badge is the lock.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "play/item_prices.h"

namespace engine {
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class ItemStrip {
 public:
  // Builds the strip as a child of the item panel at (0, 0): scale 0, touch off, scrolled to
  // the far end. Badges show for items locked when the screen is built.
  void build(engine::Node& itemPanel, int category, const ItemPriceTable& prices, float GX);

  [[nodiscard]] engine::ScrollView* view() const { return view_; }
  [[nodiscard]] int category() const { return category_; }
  [[nodiscard]] int itemCount() const { return static_cast<int>(frames_.size()) - 1; }
  // The offset that shows the strip's far end: (-(content width - view width), 0).
  [[nodiscard]] engine::Vec2 farEndOffset() const;

  // Every frame "PlayareaSubPanelIcon.png"; the frame of `item` (if it is one of the strip's)
  // "PlayareaSubPanelIcon_1.png".
  void highlight(int item);
  [[nodiscard]] bool locked(int item) const;
  void hideBadge(int item);
  // The item whose frame holds the tap, skipping `skip`, or -1. The tap must lie in the
  // view's rectangle; frames are tested in the view's content coordinates.
  [[nodiscard]] int hit(engine::Vec2 world, int skip) const;

  [[nodiscard]] engine::Sprite* frame(int item) const;
  [[nodiscard]] engine::Sprite* badge(int item) const;

 private:
  [[nodiscard]] bool has(int item) const { return item >= 0 && item <= itemCount(); }
  int category_ = 0;
  engine::ScrollView* view_ = nullptr;
  std::vector<engine::Sprite*> frames_;
  std::vector<engine::Sprite*> badges_;
};
