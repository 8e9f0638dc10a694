// The coin flight after collecting, seconds after the collect button's press ends: coin k pops
// out of the box at 0.2 k + 0.2 to a random spot near it, and at 0.1 k + 2 flies to the coin
// counter, where it pays a fifth of EarnCoin. The fifth payment leaves for the loading screen.
#include "app/game_globals.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/screen_registry.h"
#include "app/tap_sound.h"
#include "battle/winning_class.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace {

constexpr int kCoinZ = 102;

}  // namespace

void WinningClass::CoinMoveEffect() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  engine::Node& popup = *nodes_["box pop-up"];
  const engine::Vec2 counter{GameLayerPositionX + f.SX * 490.f, GameLayerPositionY + f.SY * 1095.f};
  for (int k = 1; k <= kCoinCount; ++k) {
    auto coin = engine::Sprite::create("MoveCoin.png");
    coin->setPosition(f.fit(320, 733));
    coin->setScale(0.5f);
    coin->setVisible(false);
    const engine::Size size = coin->getContentSize();
    auto trail = engine::ParticleSystem::create("GemsBackPartical.plist");
    trail->stop();
    trail->setPosition(size.width * 0.5f, size.height * 0.5f);
    trail->setScale(f.S);
    engine::ParticleSystem* trailPtr = trail.get();
    coin->addChild(std::move(trail), -1);

    const int x = engine::rng().uniform(270, 370);
    const int y = engine::rng().uniform(600, 650);
    const bool first = k == 1;
    coin->runAction(sequence({
        wait(0.2 * k + 0.2), show(),
        callFunc([first] {
          if (first) playSoundEffect("GamsWinSound.mp3");
        }),
        ease(moveTo(0.3, f.fit(static_cast<float>(x), static_cast<float>(y))), engine::EaseCurve::ElasticOut, 0.3f),
        callFunc([trailPtr] { trailPtr->resetSystem(); }),
    }));
    coin->runAction(sequence({
        wait(0.1 * k + 2.0), show(),
        callFunc([first] {
          if (first) playSoundEffect("GamsMoveSound.mp3");
        }),
        spawn({moveTo(0.3, counter), scaleTo(0.3, f.S * 0.3f)}),
        callFunc([this, k] { payCoin(k); }),
        removeSelf(),
    }));
    popup.addChild(std::move(coin), kCoinZ);
  }
}

void WinningClass::payCoin(int k) {
  using namespace engine::act;
  playSoundEffect("GamsAddSound.mp3");
  writeSaved({{"TotalCoin", TotalCoin + EarnCoin / kCoinCount}});
  ++coinsPaid_;
  engine::Node* label = nodes_["coin label"];
  nodes_.label("coin label")->setString(std::to_string(TotalCoin));
  label->runAction(sequence({scaleTo(0.1, 0.9f), scaleTo(0.1, 1.f)}));
  // Between battles, without touching the music.
  if (k == kCoinCount) engine::Director::getInstance().replaceScene(createScreen("LoadingScreen"));
}
