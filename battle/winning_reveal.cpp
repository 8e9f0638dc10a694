// The battle reveal up to the scoring, seconds after the screen is built:
//   0 - 1.3   the judging clock slides in ("00 :05")
//   2.3 - 6.3 it counts down once a second                           "ClockSFX.mp3"
//   6.3       the clock leaves                                        "BellSfx.mp3"
//   6.6       entry sparkles; the opponent walks in (7.3 - 7.6)       "CharEnter.mp3"
//   9.3 (T)   the stage dims; at T + 0.5 the spotlight comes on       "Sparkle.mp3"
//   T + 2     the player's look is scored; T + 9 the opponent's
//   T + 20    the decision
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/scale_factors.h"
#include "app/tap_sound.h"
#include "battle/winning_class.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

constexpr int kCountdownSeconds = 5;
constexpr float kAway = 1000.f;

}  // namespace

void WinningClass::OppCharcterSet() {
  ScoreCalculate();
  const ScaleFactors f = currentScaleFactors();
  buildNodes(*this, {
      {.name = "timer panel", .image = "PCharcterTimePenal.png", .parent = "stage layer",
       .position = f.fit(475, 585) + engine::Vec2{kAway, 0.f}, .scale = f.S * 0.6f},
      {.name = "timer", .text = countdownText(kCountdownSeconds), .font = kResultsFont,
       .fontSize = 35.f, .parent = "timer panel", .position = {390, 227}},
  }, nodes_);
  nodes_.label("timer")->enableBold();
  countdown_ = kCountdownSeconds;
  buildOpponent();
  startCountdown();
}

void WinningClass::startCountdown() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  std::vector<engine::ActionPtr> steps = {
      wait(1.0),
      moveTo(0.3, {GameLayerPositionX + f.SX * 475.f, f.SY * 585.f}),
  };
  for (int s = 0; s < kCountdownSeconds; ++s) {
    steps.push_back(wait(1.0));
    steps.push_back(callFunc([this] { tickCountdown(); }));
  }
  steps.push_back(callFunc([] {
    stopAllSoundEffects();
    playSoundEffect("BellSfx.mp3");
  }));
  steps.push_back(moveTo(0.3, f.fit(475, 585) + engine::Vec2{kAway, 0.f}));
  steps.push_back(callFunc([this] { startEntrance(); }));
  nodes_["timer panel"]->runAction(sequence(std::move(steps)));
}

void WinningClass::tickCountdown() {
  playSoundEffect("ClockSFX.mp3");
  --countdown_;
  nodes_.label("timer")->setString(countdownText(countdown_));
}

void WinningClass::startEntrance() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  entry1_->setPosition(f.fit(470, 185));
  entry2_->setPosition(f.fit(470, 182));
  entry1_->resetSystem();
  entry2_->resetSystem();
  playSoundEffect("CharEnter.mp3");
  opponent_.body->runAction(
      sequence({wait(0.7), moveTo(0.3, {GameLayerPositionX + f.SX * 480.f, f.SY * 465.f})}));
  nodes_["score panel"]->runAction(sequence({wait(1.2), ease(moveTo(
      0.5, fullScreenLayerPosition({GameLayerPositionX, GameLayerPositionY})), engine::EaseCurve::ExpoOut)}));
  nodes_["heart"]->runAction(repeatForever(sequence({scaleTo(0.3, 1.1f), scaleTo(0.3, 1.f)})));
  nodes_["pacing"]->runAction(
      sequence({wait(kRevealStart - kEntranceAt), callFunc([this] { startRevealProper(); })}));
}

void WinningClass::startRevealProper() {
  using namespace engine::act;
  nodes_["dimmer"]->runAction(fadeTo(0.5, 255));
  nodes_["spotlight"]->runAction(sequence({wait(0.5), fadeTo(0.1, 255)}));
  nodes_["pacing"]->runAction(sequence({
      wait(0.5),
      callFunc([] {
        stopAllSoundEffects();
        playSoundEffect("Sparkle.mp3");
      }),
  }));
  // The pacing node's own wait and a fade nobody sees, then the second sparkle.
  nodes_["pacing"]->runAction(sequence({
      wait(7.0), fadeTo(0.5, 255), callFunc([] { playSoundEffect("Sparkle.mp3"); }),
      wait(kDecisionAfter - 7.5), callFunc([this] { decide(); }),
  }));
  scoreSide(playerSide(), kPlayerScoringAfter);
  scoreSide(opponentSide(), kOpponentScoringAfter);
}
