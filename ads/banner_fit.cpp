// The banner fitting the matchmaking, play and results screens apply to their root layer.
#include "ads/crosslyn.h"
#include "app/game_application.h"
#include "engine/node.h"

void GameApplication::GetBannerHeight(engine::Node* layer) {
  if (layer) {
    layer->setAnchorPoint({0.5f, 0.f});
    layer->setScaleY(1.f);
  }
  Crosslyn::hideBannerAds();
}
