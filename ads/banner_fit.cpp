// The banner fitting the matchmaking, play and results screens apply to their root layer.
#include "ads/banner_fit.h"

#include "ads/crosslyn.h"
#include "app/game_application.h"
#include "engine/node.h"

void GameApplication::GetBannerHeight(engine::Node* layer) {
  if (layer) {
    // The new anchor is the pivot of later squeezes only: the layer's lower-left corner stays
    // where it is, as a screen root placed by its corner keeps its place on screen.
    const engine::Vec2 anchor{0.5f, 0.f};
    const engine::Vec2 old = layer->getAnchorPoint();
    const engine::Size size = layer->getContentSize();
    const float cornerY = layer->getPositionY() - old.y * size.height * layer->getScaleY();
    layer->setAnchorPoint(anchor);
    layer->setScaleY(1.f);
    layer->setPosition(layer->getPositionX() + (anchor.x - old.x) * size.width * layer->getScaleX(),
                       cornerY + anchor.y * size.height);
  }
  Crosslyn::hideBannerAds();
}

void keepBannerFitted(engine::Node& screen) {
  constexpr float kEverySecond = 1.f;
  GameApplication::GetBannerHeight(&screen);
  screen.schedule([&screen](float) { GameApplication::GetBannerHeight(&screen); },
                  "GetBannerHeight", kEverySecond);
}
