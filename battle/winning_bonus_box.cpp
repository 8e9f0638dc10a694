// The bonus box, from the moment it is booked, seconds after it opens:
//   0 - 0.5   the pop-up grows over the screen (elastic)
//   0.5 - 1   the box grows                                          "BonusItemShow.mp3"
//   1 - 1.6   it shakes three times                                  "BoxOpenSound.mp3" each
//   1.6       it opens; the prize panel rises out of it (1.6 - 2.6)  "BoxKeyOpen.mp3"
//   2.6       sparkles; the double button shows                      "GamsWinSound.mp3"
//   4.1       the collect button shows
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/tap_sound.h"
#include "battle/winning_class.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

constexpr engine::Color4B kPrizeColour{196, 96, 208, 255};
constexpr double kGlowTurnSeconds = 20.0;
// Each shake takes two turns of 0.1 s, so three last 0.6 s.
constexpr int kShakes = 3;

}  // namespace

// Nodes come first, because the animation looks up "box pop-up" and "box" in nodes_. The pop-up's
// sequence starts the box's own sequence from its last callback, so the box cannot begin to grow
// before the pop-up has finished.
void WinningClass::BoxOpenPopup() {
  using namespace engine::act;
  boxOpen_ = true;
  SetUseProfileValue();
  buildBoxNodes();
  addBoxButtons();
  const float S = currentScaleFactors().S;
  nodes_["box pop-up"]->runAction(
      sequence({ease(scaleTo(0.5, S), engine::EaseCurve::ElasticInOut, 0.3f), callFunc([this, S] {
                  // Collected in a vector because the shakes are added in a loop. Growth and
                  // shakes last 0.5 + 3 * 0.2 = 1.1 s, which puts openBox() at 1.6 s.
                  std::vector<engine::ActionPtr> steps = {
                      callFunc([] { playSoundEffect("BonusItemShow.mp3"); }), scaleTo(0.5, S)};
                  for (int i = 0; i < kShakes; ++i) {
                    steps.push_back(rotateTo(0.1, 1.f));
                    steps.push_back(callFunc([] { playSoundEffect("BoxOpenSound.mp3"); }));
                    steps.push_back(rotateTo(0.1, -1.f));
                  }
                  // The last shake ends at -1 degree; this zero-length turn sets the box upright
                  // before it opens.
                  steps.push_back(rotateTo(0.0, 0.f));
                  steps.push_back(callFunc([this] { openBox(); }));
                  nodes_["box"]->runAction(sequence(std::move(steps)));
                })}));
}

// The box, panel and buttons are children of the pop-up, so they grow with it. The box and panel
// also start at scale 0 and the buttons hidden, waiting for BoxOpenPopup() and openBox() to bring
// them up.
void WinningClass::buildBoxNodes() {
  const ScaleFactors f = currentScaleFactors();
  const float S = f.S;
  buildNodes(*this, {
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
  }, nodes_);
  engine::Label* prize = nodes_.label("prize");
  prize->setTextColor(kPrizeColour);
  // Replaces the 100 the label was built with by the real prize.
  prize->setString(std::to_string(EarnCoin));
  // One full turn every 20 s, for as long as the box is shown.
  nodes_["box glow"]->runAction(
      engine::act::repeatForever(engine::act::rotateBy(kGlowTurnSeconds, 360.f)));
  // Kept in a member so that openBox() can start the sparkles once the panel has settled.
  boxSparkles_ = addStoppedParticles(*nodes_["box pop-up"], "CunnectPartical_2.plist",
                                     f.fit(318, 924), 10, 0.8f);
  boxSparkles_->setGlobalZOrder(2.f);
}

// Runs as the last step of the box's sequence. The panel rises for 0.5 s and sinks for 0.5 s, so
// the sparkles and double button come 1 s after the opening, and the collect button 1.5 s later.
void WinningClass::openBox() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  playSoundEffect("BoxKeyOpen.mp3");
  // Swaps the picture on the same sprite, so the box keeps its place, scale and glow.
  nodes_.sprite("box")->setTexture("LastCoinBox_1.png");
  // The panel first overshoots to height 889 while growing to 0.7 of the screen scale, then
  // settles at 689.
  nodes_["prize panel"]->runAction(sequence({
      spawn({scaleTo(0.5, f.S * 0.7f), moveTo(0.5, f.fit(327, 889))}),
      moveTo(0.5, f.fit(327, 689)),
      callFunc([this] {
        boxSparkles_->resetSystem();
        playSoundEffect("GamsWinSound.mp3");
        nodes_["double"]->setVisible(true);
      }),
      wait(1.5),
      callFunc([this] { nodes_["collect"]->setVisible(true); }),
  }));
}

// Doubles the prize and retires the double button. Call it once per box, because each call doubles
// EarnCoin again.
void WinningClass::HideItemParent() {
  logScreen("DoubleCoinWin", "DoubleCoinWin");
  // Marks the button as spent, apart from hiding it below.
  nodes_["double"]->setTag(kUsedTag);
  // The doubled half is booked as single-player earnings, whichever mode was played.
  writeSaved({{"SingalPlayerEarnCoin", SingalPlayerEarnCoin + EarnCoin}});
  // Must follow the booking above, which adds only the extra half: a prize of 100 books 100 more
  // and then becomes 200. EarnCoin is shared, so later readers get the doubled amount.
  EarnCoin *= 2;
  nodes_.label("prize")->setString(std::to_string(EarnCoin));
  nodes_["double"]->setVisible(false);
}
