/*
 * Shows the end-of-game prize box, offers to double the prize, and pays it out as flying coins.
 * open() builds the nodes, registers the buttons and starts a chain of actions that grows and
 * shakes the box and ends in openLid(), which reveals the prize and then the buttons. Taps only
 * call the host's hooks; showDoubled() and flyCoins() are separate entry points that take the
 * amount to show or pay. Callbacks capture this object, so it must outlive the running actions and
 * the router's entries.
 */
#include "battle/bonus_box.h"

#include <string>
#include <utility>
#include <vector>

#include "app/button_table.h"
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/screen_registry.h"
#include "app/tap_sound.h"
#include "app/touch_router.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace {

constexpr engine::Color4B kPrizeColour{196, 96, 208, 255};
constexpr double kGlowTurnSeconds = 20.0;
constexpr int kShakes = 3;
// Puts the coins in front of the pop-up's other children.
constexpr int kCoinZ = 102;
// The opening, in steps of its own (the timeline in bonus_box.h adds them up).
constexpr double kGrowSeconds = 0.5;
// The elastic period, shared by the pop-up's growth and the coins' pop.
constexpr float kGrowPeriod = 0.3f;
constexpr double kShakeSeconds = 0.1;
constexpr float kShakeDegrees = 1.f;
constexpr double kPrizeRiseSeconds = 0.5;
constexpr double kCollectAfterDouble = 1.5;
// Coin k pops out at kPopFirst + kPopStep k and flies home at kFlyFirst + kFlyStep k.
constexpr double kPopFirst = 0.2;
// Coins count from 1, so the first pops at 0.4 s and the fifth at 1.2 s.
constexpr double kPopStep = 0.2;
constexpr double kFlyFirst = 2.0;
// The first coin leaves at 2.1 s and the fifth at 2.5 s, after the last pop has ended at 1.5 s.
constexpr double kFlyStep = 0.1;
constexpr double kCoinMoveSeconds = 0.3;

// Shared by both buttons: a tap counts only while the button is shown and not yet marked as used,
// so neither works before openLid() has revealed it.
bool usable(const engine::Node& button) {
  return When::visible(button) && When::notTagged10(button);
}

}  // namespace

// build() must run before addButtons(), which looks up the button nodes, and the hooks are stored
// before any button can call them.
void BonusBox::open(engine::Node& screen, int earnCoin, TouchRouter& router, Hooks hooks) {
  using namespace engine::act;
  open_ = true;
  hooks_ = std::move(hooks);
  build(screen, earnCoin);
  addButtons(router);
  const float S = currentScaleFactors().S;
  nodes_["box pop-up"]->runAction(
      sequence({ease(scaleTo(kGrowSeconds, S), engine::EaseCurve::ElasticInOut, kGrowPeriod),
                callFunc([this, S] {
                  // The box starts at scale 0 and grows only after the pop-up around it has
                  // reached full size. The steps go into a vector so that kShakes alone sets the
                  // number of shakes.
                  std::vector<engine::ActionPtr> steps = {
                      callFunc([] { playSoundEffect("BonusItemShow.mp3"); }),
                      scaleTo(kGrowSeconds, S)};
                  for (int i = 0; i < kShakes; ++i) {
                    steps.push_back(rotateTo(kShakeSeconds, kShakeDegrees));
                    steps.push_back(callFunc([] { playSoundEffect("BoxOpenSound.mp3"); }));
                    steps.push_back(rotateTo(kShakeSeconds, -kShakeDegrees));
                  }
                  // A turn of zero length sets the box upright again before its picture changes.
                  steps.push_back(rotateTo(0.0, 0.f));
                  // Reached 1.6 s after open(): 0.5 for the pop-up, 0.5 for the box and three
                  // shakes of 0.2.
                  steps.push_back(callFunc([this] { openLid(); }));
                  nodes_["box"]->runAction(sequence(std::move(steps)));
                })}));
}

void BonusBox::build(engine::Node& screen, int earnCoin) {
  const ScaleFactors f = currentScaleFactors();
  const float S = f.S;
  nodes_ = buildNodes(screen, {
      fullScreenLayerRow("box pop-up", {GameLayerPositionX, GameLayerPositionY}, 0.f, 200),
      {.name = "box dimmer", .image = "Transprant_Image.png", .parent = "box pop-up",
       .position = f.fit(320, 568)},
      {.name = "box", .image = "LastCoinBox.png", .parent = "box pop-up",
       .position = f.fit(385, 660), .scale = 0.f},
      {.name = "box glow", .image = "LastCoinBoxBackEffect.png", .parent = "box",
       .position = {160, 235}, .z = -1},
      {.name = "prize panel", .image = "LastCoinBoxPenal.png", .parent = "box pop-up",
       .position = f.fit(312, 554), .scale = 0.f},
      {.name = "prize", .text = std::to_string(100), .font = kResultsFont, .fontSize = 90.f,
       .parent = "prize panel", .position = {120, 50}},
      {.name = "double", .image = "LastCoinBoxBtn_1.png", .parent = "box pop-up",
       .position = f.fit(320, 235), .scale = S, .visible = false},
      {.name = "collect", .image = "LastCoinBoxBtn_2.png", .parent = "box pop-up",
       .position = f.fit(320, 100), .scale = S, .visible = false},
  });
  engine::Label* prize = nodes_.label("prize");
  prize->setTextColor(kPrizeColour);
  // Replaces the row's placeholder of 100 with the real prize.
  prize->setString(std::to_string(earnCoin));
  // One full turn every 20 s, for as long as the box is shown.
  nodes_["box glow"]->runAction(
      engine::act::repeatForever(engine::act::rotateBy(kGlowTurnSeconds, 360.f)));
  // Created stopped and kept, so that openLid() can start the burst when the prize has settled.
  sparkles_ = addStoppedParticles(*nodes_["box pop-up"], "CunnectPartical_2.plist",
                                  f.fit(318, 924), 10, 0.8f);
  sparkles_->setGlobalZOrder(2.f);
}

void BonusBox::addButtons(TouchRouter& router) {
  // The condition is asked through a callback, so the group follows open_ as it changes.
  router.popup([this] { return open_; })
      .add({.node = nodes_["double"], .sound = ButtonSound::tap(), .lock = kButtonLockSeconds,
            .press = Press::squeeze(0.9f, 0.1), .action = [this] { hooks_.askForVideo(); },
            .counts = usable})
      .add({.node = nodes_["collect"], .sound = ButtonSound::tap(), .lock = kButtonLockSeconds,
            .press = Press::squeeze(0.9f, 0.1),
            .action = [this] {
              // Marked before the hook runs, so a second tap cannot start a second payout.
              nodes_["collect"]->setTag(kUsedTag);
              // Collecting ends the offer to double: a reward arriving during the flight would
              // double an amount already being paid out in fifths.
              nodes_["double"]->setTag(kUsedTag);
              hooks_.collected();
            },
            .counts = usable});
}

// The prize rises for 0.5 s while growing, then drops into place for another 0.5 s. The offer to
// double shows at 1.0 s and collect only at 2.5 s, which leaves the offer alone on screen first.
void BonusBox::openLid() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  playSoundEffect("BoxKeyOpen.mp3");
  nodes_.sprite("box")->setTexture("LastCoinBox_1.png");
  nodes_["prize panel"]->runAction(sequence({
      spawn({scaleTo(kPrizeRiseSeconds, f.S * 0.7f), moveTo(kPrizeRiseSeconds, f.fit(327, 889))}),
      moveTo(kPrizeRiseSeconds, f.fit(327, 689)),
      callFunc([this] {
        sparkles_->resetSystem();
        playSoundEffect("GamsWinSound.mp3");
        nodes_["double"]->setVisible(true);
      }),
      wait(kCollectAfterDouble),
      callFunc([this] { nodes_["collect"]->setVisible(true); }),
  }));
}

// Takes the amount already doubled and only displays it. The double button is both marked and
// hidden, so the offer is good for one use, while collect stays available.
void BonusBox::showDoubled(int earnCoin) {
  nodes_["double"]->setTag(kUsedTag);
  nodes_.label("prize")->setString(std::to_string(earnCoin));
  nodes_["double"]->setVisible(false);
}

// Each coin gets two sequences that start together and are kept apart by their waits: one pops it
// out of the box, the other flies it to the counter, pays its share and removes it.
void BonusBox::flyCoins(int earnCoin, engine::Label* counter) {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  engine::Node& popup = *nodes_["box pop-up"];
  const engine::Vec2 counterPlace{GameLayerPositionX + f.SX * 490.f,
                                  GameLayerPositionY + f.SY * 1095.f};
  // Integer division drops any remainder, so the amount should divide by the coin count: 275 gives
  // five coins of 55.
  const int part = earnCoin / kCoinCount;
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
    // The coin takes ownership of the trail below, so the callback keeps a plain pointer. It stays
    // valid because the callback runs on the coin itself.
    engine::ParticleSystem* trailPtr = trail.get();
    coin->addChild(std::move(trail), -1);

    // A random spot for each coin keeps them from popping out on top of one another.
    const int x = engine::rng().uniform(270, 370);
    const int y = engine::rng().uniform(600, 650);
    const bool first = k == 1;
    coin->runAction(sequence({
        wait(kPopFirst + kPopStep * k), show(),
        callFunc([first] {
          if (first) playSoundEffect("GamsWinSound.mp3");
        }),
        ease(moveTo(kCoinMoveSeconds, f.fit(static_cast<float>(x), static_cast<float>(y))),
             engine::EaseCurve::ElasticOut, kGrowPeriod),
        callFunc([trailPtr] { trailPtr->resetSystem(); }),
    }));
    coin->runAction(sequence({
        wait(kFlyFirst + kFlyStep * k), show(),
        callFunc([first] {
          if (first) playSoundEffect("GamsMoveSound.mp3");
        }),
        spawn({moveTo(kCoinMoveSeconds, counterPlace), scaleTo(kCoinMoveSeconds, f.S * 0.3f)}),
        callFunc([this, k, part, counter] { payCoin(k, part, counter); }),
        removeSelf(),
    }));
    popup.addChild(std::move(coin), kCoinZ);
  }
}

// Runs once per landing coin. The flights are staggered by k and equally long, so the coin
// numbered kCoinCount lands last and the scene changes only after the other shares are paid.
void BonusBox::payCoin(int k, int part, engine::Label* counter) {
  using namespace engine::act;
  playSoundEffect("GamsAddSound.mp3");
  // Saved coin by coin, so shares already landed are kept if the flight is cut short.
  writeSaved({{"TotalCoin", TotalCoin + part}});
  ++coinsPaid_;
  counter->setString(std::to_string(TotalCoin));
  counter->runAction(sequence({scaleTo(0.1, 0.9f), scaleTo(0.1, 1.f)}));
  // Between battles, without touching the music.
  if (k == kCoinCount) engine::Director::getInstance().replaceScene(createScreen("LoadingScreen"));
}
