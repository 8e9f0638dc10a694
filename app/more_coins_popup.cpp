/*
 * Builds the pop-up's nodes once and afterwards re-dresses the same nodes for either look. build
 * keeps the layout, the scale factors and a pointer to the caller's node set; show reads all three
 * to swap the panel picture, toggle the unlock extras and move the buttons. So build has to come
 * first, and the node set must stay alive at the same address while show can still be called.
 */
#include "app/more_coins_popup.h"

#include <vector>

#include "engine/actions.h"
#include "engine/sprite.h"

namespace {

constexpr const char* kCoinsPanel = "MoreCoinPopup.png";
constexpr const char* kUnlockPanel = "MoreCoinPopup_1.png";
// The unlock look's rays turn twice every 10 s.
constexpr double kRaysSeconds = 10.0;

}  // namespace

void MoreCoinsPopup::build(engine::Node& screen, MoreCoinsLayout layout, const ScaleFactors& f,
                           NodeSet& nodes) {
  // The parameter is moved from here, so everything below reads `layout_`.
  layout_ = std::move(layout);
  f_ = f;
  nodes_ = &nodes;
  const float S = f.S;
  const std::string& layer = layout_.layer;
  std::vector<NodeRow> rows;
  if (layout_.dim) {
    rows.push_back({.name = "coins.dim", .image = "Transprant_Image.png", .parent = layer,
                    .position = f.fit(320, 568), .opacity = 0});
  }
  rows.push_back({.name = "coins.bg", .image = kCoinsPanel, .parent = layer, .position = f.fit(320, 568), .scale = S});
  if (layout_.unlock) {
    rows.push_back({.name = "coins.rays", .image = "ScoreRoundAnimation.png", .parent = layer,
                    .position = f.fit(327, 510), .scale = 0.8f * S, .visible = false});
    rows.push_back({.name = "coins.item", .image = "PlayAreaSubThumb_1_1.png", .parent = layer,
                    .position = f.fit(327, 510), .scale = S, .visible = false});
  }
  const MoreCoinsPlaces& at = layout_.coins;
  rows.push_back({.name = "coins.watch", .image = "TimeUPPopupWatchVideoBtn.png", .parent = layer,
                  .position = f.fit(at.watch.x, at.watch.y), .scale = S});
  // Scale 0 keeps the button unseen until the screen scales it up; show moves it but leaves its
  // scale alone.
  rows.push_back({.name = "coins.close", .image = "BtnClose.png", .parent = layer,
                  .position = f.fit(at.close.x, at.close.y), .scale = 0});
  buildNodes(screen, rows, nodes);
  watch_ = nodes["coins.watch"];
  close_ = nodes["coins.close"];
  // Null when no dim was built, since the set answers nullptr for a name it lacks.
  dim_ = nodes["coins.dim"];
  if (!layout_.unlock) return;
  // The item picture's frame lies behind it, at its centre.
  engine::Node* item = nodes["coins.item"];
  // The frame is a child of the item, so its place is in the item's own coordinates: a 100 by 80
  // picture puts it at (50, 40).
  const engine::Size size = item->getContentSize();
  buildNodes(*item, std::vector<NodeRow>{{.name = "coins.itemFrame", .image = "PlayareaSubPanelIcon.png",
                                          .parent = "coins.item", .position = {size.width * 0.5f, size.height * 0.5f},
                                          .z = -1}},
             nodes);
  // The rays turn for as long as the screen lives, shown or not.
  nodes["coins.rays"]->runAction(engine::act::repeatForever(engine::act::rotateTo(kRaysSeconds, 720.f)));
}

const MoreCoinsPlaces& MoreCoinsPopup::places(MoreCoinsLook look) const {
  // Asking for the unlock look on a screen without one falls back to the coin places, matching the
  // test in show.
  return look == MoreCoinsLook::Unlock && layout_.unlock ? *layout_.unlock : layout_.coins;
}

void MoreCoinsPopup::show(MoreCoinsLook look, const std::string& itemIcon) {
  // Before build there is nothing to dress, so the call does nothing.
  if (!nodes_) return;
  const bool unlock = look == MoreCoinsLook::Unlock && layout_.unlock.has_value();
  nodes_->sprite("coins.bg")->setTexture(unlock ? kUnlockPanel : kCoinsPanel);
  if (layout_.unlock) {
    (*nodes_)["coins.rays"]->setVisible(unlock);
    engine::Sprite* item = nodes_->sprite("coins.item");
    item->setVisible(unlock);
    // In the coin look the hidden item keeps its last picture, so the default empty `itemIcon` is
    // not loaded.
    if (unlock) item->setTexture(itemIcon);
  }
  const MoreCoinsPlaces& at = places(look);
  watch_->setPosition(f_.fit(at.watch.x, at.watch.y));
  close_->setPosition(f_.fit(at.close.x, at.close.y));
}
