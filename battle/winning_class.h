// The results screen. The player's finished look stands on her backdrop; in single-player mode
// the bonus box opens at once, in battle mode the battle is decided before anything shows and a
// staged reveal follows: a judging countdown, the opponent walking in, both looks scored item by
// item while two bars and two numbers count up, and the winner in the spotlight. A winner (and
// every single-player game) gets the bonus box: the coins drawn for the game, doubled once by a
// rewarded video if the player likes, then flown to the coin counter and paid. A loser's game is
// booked and the screen leaves. Either way it goes on to the between-battles loading screen.
#pragma once

#include <array>
#include <string>

#include "ads/reward_video_handshake.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/touch_router.h"
#include "play/character_builder.h"
#include "play/outfit_catalog.h"

namespace engine {
class Label;
class ParticleSystem;
class ProgressBar;
}  // namespace engine

class WinningClass : public Screen<WinningClass>, public RewardVideoScreen {
 public:
  static constexpr const char* kClassName = "WinningClass";

  WinningClass() : RewardVideoScreen(static_cast<engine::Node&>(*this)) {}
  bool init();
  [[nodiscard]] nlohmann::json screenFields() const override;
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return router_.liveNodes();
  }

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

  bool MyWin = false;
  int MyScore1 = 0;   // categories 1 to 12
  int MyScore2 = 0;   // categories 13 to 24
  int OppScore1 = 0;
  int OppScore2 = 0;
  int OppSetItem[kCategoryCount] = {};         // category c at c - 1; 0 = starting item
  int CategoryItemCount[kCategoryCount] = {};  // filled when the screen is built
  bool OppUseItem1 = false;  // the opponent wears a dress, not a top
  bool OppUseItem3 = false;  // the opponent wears jeans, not a skirt
  int EarnCoin = 0;

  // Reveal moments, seconds after the screen is built; T is the start of the reveal proper.
  static constexpr double kCountdownFirstTick = 2.3;
  static constexpr double kCountdownEnd = 6.3;
  static constexpr double kEntranceAt = 6.6;
  static constexpr double kRevealStart = 9.3;  // T
  static constexpr double kPlayerScoringAfter = 2.0;
  static constexpr double kOpponentScoringAfter = 9.0;
  static constexpr double kDecisionAfter = 20.0;
  static constexpr double kClosingDelay = 0.3;
  static constexpr double kAnnouncementDelay = 0.7;
  // Touch-lock waits on the backdrop.
  static constexpr double kEntryLockSeconds = 1.2;
  static constexpr double kBoxButtonLockSeconds = 2.0;
  static constexpr double kNextLockSeconds = 1.5;
  static constexpr double kAnnouncementLockSeconds = 2.5;
  static constexpr int kCoinCount = 5;
  static constexpr int kUsedTag = 10;

 private:
  // One side of the reveal as the scoring steps see it.
  struct Side {
    const CharacterLayers* character = nullptr;
    float increment = 0.f;  // the pulse, added to each layer's scale
    engine::Label* label = nullptr;
    engine::ProgressBar* bar = nullptr;
    int* ticks = nullptr;
    int part1 = 0;
    int part2 = 0;
  };

  // Building: the nodes in the order the screen makes them.
  void buildLayout();
  void buildPlayer();
  void buildScorePanel();
  void buildEffects();
  void buildBoxNodes();
  // The reveal: the opponent, the countdown, the scoring, the decision and the announcement.
  void buildOpponent();
  void startCountdown();
  void tickCountdown();
  void startEntrance();
  void startRevealProper();
  void scoreSide(const Side& side, double after);
  void countPart(const Side& side, int part);
  void decide();
  void closeScores();
  void announce();
  // Next and the box's buttons.
  void addNextButton();
  void addBoxButtons();
  void pressedNext();
  void nextDone();
  void collect();
  // The bonus box opening, and one coin of the flight paid.
  void openBox();
  void payCoin(int k);
  void onTouchBegan(const engine::Touch& touch) override;

  [[nodiscard]] Side playerSide();
  [[nodiscard]] Side opponentSide();

  NodeSet nodes_;
  CharacterLayers player_;
  CharacterLayers opponent_;
  engine::ProgressBar* myBar_ = nullptr;
  engine::ProgressBar* oppBar_ = nullptr;
  engine::ParticleSystem* entry1_ = nullptr;
  engine::ParticleSystem* entry2_ = nullptr;
  engine::ParticleSystem* stars_ = nullptr;
  engine::ParticleSystem* confetti_ = nullptr;
  engine::ParticleSystem* boxSparkles_ = nullptr;
  std::array<engine::Node*, 6> letters_{};
  TouchRouter router_;

  int countdown_ = 0;
  int myTicks_ = 0;
  int oppTicks_ = 0;
  bool boxOpen_ = false;
  int coinsPaid_ = 0;
};
