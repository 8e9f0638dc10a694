// The more-coins pop-up's content, shared by the level and play screens: the panel, the
// watch-video button and the close button (built at scale 0, revealed by the screen as it
// opens). A screen that unlocks items by video also gets the unlock look: its own panel
// picture, turning rays and the locked item's picture in its frame, with the buttons moved.
// The screen builds the pop-up's layer and decides how it opens; the content hangs on it.
//
//   coins_.build(*this, {.layer = "coinsPopup", .coins = {{320, 385}, {563, 780}},
//                        .unlock = MoreCoinsPlaces{{320, 365}, {560, 803}}}, f, nodes);
//   coins_.show(MoreCoinsLook::Unlock, itemStripIcon(category, item));
#pragma once

#include <optional>
#include <string>

#include "app/node_table.h"
#include "app/scale_factors.h"
#include "engine/geometry.h"

namespace engine {
class Node;
}

enum class MoreCoinsLook { Coins, Unlock };

// Where the two buttons stand in one look, in design units (fitted when placed).
struct MoreCoinsPlaces {
  engine::Vec2 watch;
  engine::Vec2 close;
};

struct MoreCoinsLayout {
  // The pop-up's layer, a row the screen built before.
  std::string layer;
  MoreCoinsPlaces coins;
  // Set for a screen with the unlock look.
  std::optional<MoreCoinsPlaces> unlock;
  // A see-through shade under the panel, at opacity 0 for the screen to fade.
  bool dim = false;
};

class MoreCoinsPopup {
 public:
  // Rows on `layout.layer`, in order: "coins.dim" (with a dim), "coins.bg", with the unlock look
  // "coins.rays" and "coins.item" (its frame "coins.itemFrame" behind it), then "coins.watch"
  // and "coins.close". Built in the coin look; the rays turn for the screen's life.
  void build(engine::Node& screen, MoreCoinsLayout layout, const ScaleFactors& f, NodeSet& nodes);
  // The panel's picture, the rays and item shown or hidden and the buttons placed for `look`;
  // the unlock look shows `itemIcon`. A screen without the unlock look keeps the coin look.
  void show(MoreCoinsLook look, const std::string& itemIcon = {});

  [[nodiscard]] engine::Node* watch() const { return watch_; }
  [[nodiscard]] engine::Node* close() const { return close_; }
  [[nodiscard]] engine::Node* dim() const { return dim_; }

 private:
  [[nodiscard]] const MoreCoinsPlaces& places(MoreCoinsLook look) const;
  MoreCoinsLayout layout_;
  ScaleFactors f_;
  NodeSet* nodes_ = nullptr;
  engine::Node* watch_ = nullptr;
  engine::Node* close_ = nullptr;
  engine::Node* dim_ = nullptr;
};
