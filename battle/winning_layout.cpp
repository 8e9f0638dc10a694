// The results screen's node tables: the back layer with the player's backdrop, the stage layer
// with the dimmer, the spotlight and the player, the coin counter, the score panel, the effects,
// the winner letters and the Next button, in the order the screen makes them; in battle mode the
// judging clock and the opponent; and what the reveal is given of them.
#include <array>

#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/scale_factors.h"
#include "battle/winning_class.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "play/character_look.h"
#include "play/outfit_state.h"

namespace {

// The girls stand at 0.3 of their body picture.
constexpr float kCharacterScale = 0.3f;
// The coin counter waits this far right of its place until the coins are collected.
constexpr float kCoinPanelAway = 800.f;
// The judging clock waits this far right of its place until it slides in.
constexpr float kTimerAway = 1000.f;

struct Letter {
  const char* image;
  engine::Vec2 at;
};
// "Winner" in six letters; the third picture serves twice.
constexpr std::array<Letter, 6> kLetters = {{
    {"Winner_Word_1.png", {112, 279}},
    {"Winner_Word_2.png", {210, 276}},
    {"Winner_Word_3.png", {293, 276}},
    {"Winner_Word_3.png", {392, 270}},
    {"Winner_Word_4.png", {487, 269}},
    {"Winner_Word_5.png", {580, 268}},
}};

}  // namespace

void WinningClass::buildLayout() {
  const ScaleFactors f = currentScaleFactors();
  const float S = f.S;
  const float GLX = GameLayerPositionX;
  const float GLY = GameLayerPositionY;

  buildNodes(*this, {fullScreenLayerRow("back layer", {GLX, GLY}, S, 0)}, nodes_);
  buildNodes(*this, {
      {.name = "backdrop", .image = backdropImage(DressupSetItem[kBackdropCategory]),
       .parent = "back layer", .position = f.fit(320, 568), .scale = S},
      fullScreenLayerRow("stage layer", {GLX, GLY}, S, 0),
      {.name = "dimmer", .image = "Transprant_Image_1.png", .parent = "stage layer",
       .position = f.fit(320, 568), .opacity = 0},
      {.name = "spotlight", .image = "MS_Girl_Light.png", .parent = "stage layer",
       .position = f.fit(320, 1316), .anchor = {0.5f, 1.f}, .opacity = 0},
  }, nodes_);
  lockTouchesOn(nodes_["backdrop"]);
  touchLock_.arm(kEntryLockSeconds);

  // The light adds to what it covers, and swings slowly for the life of the screen.
  using namespace engine::act;
  engine::Sprite* spotlight = nodes_.sprite("spotlight");
  spotlight->setBlendMode(engine::BlendMode::Additive);
  spotlight->runAction(repeatForever(sequence(
      {rotateBy(3, 10.f), rotateBy(3, -10.f), rotateBy(3, -10.f), rotateBy(3, 10.f)})));

  // The pacing node is never seen; it only carries the reveal's later steps.
  auto pacing = engine::Sprite::create();
  pacing->setPosition(f.fit(458, 360));
  pacing->setScale(0.f);
  nodes_["stage layer"]->addChild(pacing);
  nodes_.put("pacing", pacing.get());

  buildPlayer();

  buildNodes(*this, {
      {.name = "bottom bar", .image = "DDBlack_Part.png",
       .position = {ViewResolutionSize.width / screenSize.width * 320.f, 0.f}, .z = 10,
       .anchor = {0.5f, 1.f}},
      {.name = "coin panel", .image = "Coin_Panle.png", .parent = "back layer",
       .position = {GLX + f.SX * 540.f + kCoinPanelAway, GLY + f.SY * 1098.f}, .scale = S},
      {.name = "coin label", .text = std::to_string(TotalCoin), .font = kResultsFont,
       .fontSize = 25.f, .parent = "coin panel", .position = {80, 25}},
  }, nodes_);
  nodes_["coin panel"]->setGlobalZOrder(2.f);
  nodes_["coin label"]->setGlobalZOrder(2.f);

  buildScorePanel();
  buildEffects();

  buildLetters();

  buildNodes(*this, {
      {.name = "next", .image = "BattleNextBtn.png", .parent = "back layer",
       .position = f.fit(320, 52), .visible = false, .opacity = 254},
  }, nodes_);
  nodes_["next"]->setGlobalZOrder(2.f);
}

void WinningClass::buildLetters() {
  const ScaleFactors f = currentScaleFactors();
  buildNodes(*this, {fullScreenLayerRow("winner layer", {GameLayerPositionX, GameLayerPositionY},
                                        f.S * 0.5f, 5)}, nodes_);
  for (std::size_t j = 0; j < kLetters.size(); ++j) {
    auto letter = engine::Sprite::create(kLetters[j].image);
    letter->setPosition(f.SX * kLetters[j].at.x - 15.f, f.SY * kLetters[j].at.y + 1180.f);
    letter->setVisible(false);
    // Letter 1 in front (global z 8) down to letter 6 (global z 3).
    letter->setGlobalZOrder(static_cast<float>(8 - j));
    letters_[j] = letter.get();
    nodes_["winner layer"]->addChild(std::move(letter));
  }
}

void WinningClass::buildPlayer() {
  const ScaleFactors f = currentScaleFactors();
  player_ = buildCharacter(playerResultsLook(outfitFromGlobals()));
  player_.body->setPosition(f.fit(170, 465));
  player_.body->setScale(f.S * kCharacterScale);
  player_.body->setName("player");
  nodes_["stage layer"]->addChild(player_.body);
}

void WinningClass::buildTimer() {
  const ScaleFactors f = currentScaleFactors();
  buildNodes(*this, {
      {.name = "timer panel", .image = "PCharcterTimePenal.png", .parent = "stage layer",
       .position = f.fit(475, 585) + engine::Vec2{kTimerAway, 0.f}, .scale = f.S * 0.6f},
      {.name = "timer", .text = countdownText(ResultsReveal::kCountdownSeconds),
       .font = kResultsFont, .fontSize = 35.f, .parent = "timer panel", .position = {390, 227}},
  }, nodes_);
  nodes_.label("timer")->enableBold();
}

void WinningClass::buildOpponent() {
  const ScaleFactors f = currentScaleFactors();
  opponent_ = buildCharacter(
      opponentLook(battle_.OppSetItem, battle_.OppUseItem1, battle_.OppUseItem3));
  opponent_.body->setPosition(f.fit(480, 465) + engine::Vec2{1000.f, 0.f});
  // Mirrored, facing the player.
  opponent_.body->setScale(-f.SX * kCharacterScale, f.S * kCharacterScale);
  opponent_.body->setName("opponent");
  nodes_["stage layer"]->addChild(opponent_.body);
}

void WinningClass::buildScorePanel() {
  const ScaleFactors f = currentScaleFactors();
  const float S = f.S;
  const float GLY = GameLayerPositionY;
  constexpr int kChildZ = 2;
  const float barY = GLY + f.SY * 1053.f;
  buildNodes(*this, {
      fullScreenLayerRow("score panel", {GameLayerPositionX, GLY}, S, 5),
      {.name = "bar back", .image = "Score_ProgBack.png", .parent = "score panel",
       .position = {f.SX * 320.f, barY}, .scale = S, .z = kChildZ},
  }, nodes_);
  engine::Node* panel = nodes_["score panel"];
  // The player's bar fills from its right end toward the heart, the opponent's from its left.
  const auto addBar = [&](const char* name, const char* image, float x, engine::Vec2 midpoint) {
    auto bar = engine::ProgressBar::create(engine::Sprite::create(image));
    bar->setName(name);
    bar->setBarChangeRate({1.f, 0.f});
    bar->setMidpoint(midpoint);
    bar->setPercentage(0.f);
    bar->setPosition(x, barY);
    engine::ProgressBar* raw = bar.get();
    panel->addChild(std::move(bar), kChildZ);
    return raw;
  };
  myBar_ = addBar("my bar", "Score_Progress_1.png", f.SX * 234.f, {1.f, 0.f});
  oppBar_ = addBar("opp bar", "Score_Progress_2.png", f.SX * 406.f, {0.f, 1.f});
  buildNodes(*this, {
      {.name = "heart", .image = "Score_Heart.png", .parent = "score panel",
       .position = {f.SX * 320.f, barY}, .scale = S, .z = kChildZ},
      {.name = "my score", .text = "00", .font = kResultsFont, .fontSize = 30.f,
       .parent = "score panel", .position = {223.f, GLY + 1053.f}, .z = kChildZ},
      {.name = "opp score", .text = "00", .font = kResultsFont, .fontSize = 30.f,
       .parent = "score panel", .position = {408.f, GLY + 1053.f}, .z = kChildZ},
  }, nodes_);
  nodes_.label("my score")->enableBold();
  nodes_.label("opp score")->enableBold();
  scoring_.attach(nodes_["bar back"]);
}

void WinningClass::buildEffects() {
  const ScaleFactors f = currentScaleFactors();
  const float P = f.artScale(screenSize);
  engine::Node& stage = *nodes_["stage layer"];
  entry1_ = addStoppedParticles(stage, "MS_CharEnterParticle1.plist", f.fit(264, 245), 10);
  entry2_ = addStoppedParticles(stage, "MS_CharEnterParticle.plist", f.fit(264, 245), 10);
  stars_ = addStoppedParticles(stage, "WinnerStarParticle.plist", f.fit(320, 550), 30, P);
  stars_->setGlobalZOrder(4.f);
  confetti_ = addStoppedParticles(*nodes_["back layer"], "fullscreenconfeti.plist",
                                  f.fit(350, 1300), 30, P);
  confetti_->setGlobalZOrder(7.f);
}

RevealStage WinningClass::revealStage() {
  return {.stage = nodes_["stage layer"], .timerPanel = nodes_["timer panel"],
          .timer = nodes_.label("timer"), .player = player_.body.get(), .opponent = opponent_.body.get(),
          .scorePanel = nodes_["score panel"], .heart = nodes_["heart"],
          .pacing = nodes_["pacing"], .dimmer = nodes_["dimmer"],
          .spotlight = nodes_["spotlight"], .next = nodes_["next"], .entry1 = entry1_,
          .entry2 = entry2_, .stars = stars_, .confetti = confetti_};
}

ResultsReveal::Sides WinningClass::revealSides() {
  return {.player = {&player_, 0.1f, nodes_.label("my score"), myBar_, battle_.MyScore1,
                     battle_.MyScore2},
          .opponent = {&opponent_, 0.05f, nodes_.label("opp score"), oppBar_, battle_.OppScore1,
                       battle_.OppScore2}};
}
