// The results screen. The player's finished look stands on her backdrop; in single-player mode
// the bonus box opens at once, in battle mode the battle is decided before anything shows and a
// staged reveal follows: a judging countdown, the opponent walking in, both looks scored item by
// item while two bars and two numbers count up, and the winner in the spotlight. A winner (and
// every single-player game) gets the bonus box: the coins drawn for the game, doubled once by a
// rewarded video if the player likes, then flown to the coin counter and paid. A loser's game is
// booked and the screen leaves. Either way it goes on to the between-battles loading screen.
//
// The screen builds its nodes and buttons (winning_layout.cpp) and wires the parts that hold
// their own state: the reveal's timeline (ResultsReveal), the scoring of both sides
// (ResultsScoring) and the bonus box with its coin flight (BonusBox). The rules come from
// battle_judging.
#pragma once

#include <array>

#include "ads/reward_video_handshake.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/touch_router.h"
#include "battle/battle_judging.h"
#include "battle/bonus_box.h"
#include "battle/results_reveal.h"
#include "battle/results_scoring.h"
#include "play/character_builder.h"
#include "play/outfit_catalog.h"

namespace engine {
class ParticleSystem;
class ProgressBar;
}  // namespace engine

class WinningClass : public Screen<WinningClass>, public RewardVideoScreen {
 public:
  static constexpr const char* kClassName = "WinningClass";
  // Touch-lock waits on the backdrop.
  static constexpr double kEntryLockSeconds = 1.2;
  static constexpr double kNextLockSeconds = 1.5;

  WinningClass() : RewardVideoScreen(static_cast<engine::Node&>(*this)) {}
  bool init();
  [[nodiscard]] nlohmann::json screenFields() const override;
  // Collecting the coins goes on to the loading screen.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"LoadingScreen"}; }

  // Battle mode only, once per screen, after CategoryItemCount is filled and the backdrop
  // (DressupSetItem[12]) made non-zero: decides MyWin from the player's outfit and the streak
  // counters (saving their changes at once), draws the four scores so the winner leads, and
  // draws the opponent's outfit.
  void ScoreCalculate();
  // Both modes: draws EarnCoin and books the game into the player's record. In battle mode it
  // reads MyWin, so it runs after ScoreCalculate.
  void SetUseProfileValue();

  // Battle mode, at the end of building: decides the battle, dresses the opponent and starts
  // the reveal, which then runs by itself up to the Next button.
  void OppCharcterSet();
  // Books the game (drawing EarnCoin) and opens the bonus box.
  void BoxOpenPopup();
  // Five coins fly to the coin counter, each paying a fifth of EarnCoin; then the loading screen.
  void CoinMoveEffect();
  // One pass of the winner letters; it repeats itself every 3 s.
  void WinEffect();
  // The rewarded video's payment: EarnCoin doubles (booked into SingalPlayerEarnCoin), once.
  void HideItemParent() override;
  // Back to the menu music, then the between-battles loading screen.
  void replaceToLoading();

  // The battle as decided (all zero in single-player mode) and the coins of the game.
  [[nodiscard]] const BattleResult& battle() const { return battle_; }
  [[nodiscard]] int earnCoin() const { return EarnCoin; }
  // What the rules drew, replaced before the reveal counts it (at T) or the box pays it: the
  // tests reach amounts the rules never draw (a total above 100, a prize of exactly 125), the
  // benchmarks the busiest reveal.
  void overrideScores(int my1, int my2, int opp1, int opp2);
  void overrideEarnCoin(int coins) { EarnCoin = coins; }

 private:
  // Building (winning_layout.cpp): the nodes in the order the screen makes them.
  void buildLayout();
  void buildPlayer();
  void buildScorePanel();
  void buildEffects();
  void buildLetters();
  void buildTimer();
  void buildOpponent();
  [[nodiscard]] RevealStage revealStage();
  [[nodiscard]] ResultsReveal::Sides revealSides();

  void addNextButton();
  void pressedNext();
  void nextDone();
  void collected();
  void onTouchBegan(const engine::Touch& touch) override;

  NodeSet nodes_;
  CharacterLayers player_;
  CharacterLayers opponent_;
  engine::ProgressBar* myBar_ = nullptr;
  engine::ProgressBar* oppBar_ = nullptr;
  engine::ParticleSystem* entry1_ = nullptr;
  engine::ParticleSystem* entry2_ = nullptr;
  engine::ParticleSystem* stars_ = nullptr;
  engine::ParticleSystem* confetti_ = nullptr;
  std::array<engine::Node*, 6> letters_{};
  TouchRouter router_;

  std::array<int, kCategoryCount> CategoryItemCount{};  // filled when the screen is built
  BattleResult battle_;
  int EarnCoin = 0;
  ResultsScoring scoring_;
  ResultsReveal reveal_;
  BonusBox box_;
};
