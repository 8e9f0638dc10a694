// The banner fitting the matchmaking, play and results screens apply to their root layer.
#include "ads/crosslyn.h"
#include "app/game_application.h"
#include "engine/node.h"

namespace {

// Moves the anchor without moving the node: the point that was under the old anchor stays
// where it was, so only later scaling (the banner squeeze) turns about the new anchor.
void setAnchorInPlace(engine::Node& node, engine::Vec2 anchor) {
  const engine::Vec2 old = node.getAnchorPoint();
  const engine::Size size = node.getContentSize();
  node.setPosition(node.getPositionX() + (anchor.x - old.x) * size.width * node.getScaleX(),
                   node.getPositionY() + (anchor.y - old.y) * size.height * node.getScaleY());
  node.setAnchorPoint(anchor);
}

}  // namespace

void GameApplication::GetBannerHeight(engine::Node* layer) {
  if (layer) {
    setAnchorInPlace(*layer, {0.5f, 0.f});
    layer->setScaleY(1.f);
  }
  Crosslyn::hideBannerAds();
}
