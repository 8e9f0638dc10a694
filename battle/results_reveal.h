// The battle reveal, one table of {at, step} rows run on the pacing node, seconds after the
// results screen is built (T is the start of the reveal proper):
//   1.0       the judging clock slides in ("00 :05")
//   2.3 - 6.3 it counts down once a second                           "ClockSFX.mp3"
//   6.3       the clock leaves                                        "BellSfx.mp3"
//   6.6       entry sparkles, the heart pulses                       "CharEnter.mp3"
//   7.3       the opponent walks in; 7.8 the score panel comes down
//   9.3 (T)   the stage dims and both sides' scoring is set going: the player's from T + 2,
//             the opponent's from T + 9
//   T + 0.5   the spotlight comes on                                  "Sparkle.mp3"
//   T + 7.5   a second sparkle (after a fade of the pacing node nobody sees, from T + 7)
//   T + 20    the decision: the winner steps forward and the loser back
//   T + 20.3  the score panel leaves
//   T + 21    the announcement: the winner letters, stars and confetti, and the Next button
#pragma once

#include <cstddef>
#include <functional>

#include "battle/results_scoring.h"

namespace engine {
class Label;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine
class TouchLock;

// The nodes the reveal moves, all built by the results screen.
struct RevealStage {
  engine::Node* stage = nullptr;  // the layer both girls stand on
  engine::Node* timerPanel = nullptr;
  engine::Label* timer = nullptr;
  engine::Sprite* player = nullptr;
  engine::Sprite* opponent = nullptr;
  engine::Node* scorePanel = nullptr;
  engine::Node* heart = nullptr;
  engine::Node* pacing = nullptr;
  engine::Node* dimmer = nullptr;
  engine::Node* spotlight = nullptr;
  engine::Node* next = nullptr;
  engine::ParticleSystem* entry1 = nullptr;
  engine::ParticleSystem* entry2 = nullptr;
  engine::ParticleSystem* stars = nullptr;
  engine::ParticleSystem* confetti = nullptr;
};

class ResultsReveal {
 public:
  static constexpr int kCountdownSeconds = 5;
  static constexpr double kTimerInAt = 1.0;
  static constexpr double kCountdownFirstTick = 2.3;
  static constexpr double kCountdownEnd = 6.3;
  static constexpr double kEntranceAt = 6.6;
  static constexpr double kOpponentWalksAt = 7.3;
  static constexpr double kScorePanelInAt = 7.8;
  static constexpr double kRevealStart = 9.3;  // T
  static constexpr double kSpotlightAt = kRevealStart + 0.5;
  static constexpr double kPlayerScoringAt = kRevealStart + 2.0;
  static constexpr double kPacingFadeAt = kRevealStart + 7.0;
  static constexpr double kSecondSparkleAt = kRevealStart + 7.5;
  static constexpr double kOpponentScoringAt = kRevealStart + 9.0;
  static constexpr double kDecisionAt = kRevealStart + 20.0;
  static constexpr double kClosingAt = kDecisionAt + 0.3;
  static constexpr double kAnnouncementAt = kClosingAt + 0.7;
  // The backdrop's touch lock after the announcement.
  static constexpr double kAnnouncementLockSeconds = 2.5;

  // What the two sides are scored with, asked for when the scoring is set going at T.
  struct Sides {
    ResultsScoring::Side player;
    ResultsScoring::Side opponent;
  };
  struct Wiring {
    std::function<Sides()> sides;
    ResultsScoring* scoring = nullptr;
    const TouchLock* touchLock = nullptr;  // armed after the announcement
    std::function<void()> winEffect;       // the winner letters, at the announcement
  };

  // Runs the whole table from now on: `myWin` decides who steps forward.
  void start(const RevealStage& stage, bool myWin, Wiring wiring);
  // Seconds left on the judging clock.
  [[nodiscard]] int countdown() const { return countdown_; }

 private:
  struct Row;
  static const Row kRows[];
  void runRowsFrom(std::size_t first);
  void slideTimerIn();
  void tickCountdown();
  void ringBell();
  void enter();
  void walkIn();
  void bringScorePanel();
  void dimStage();
  void lightSpotlight();
  void fadePacing();
  void sparkle();
  void decide();
  void closeScores();
  void announce();

  RevealStage stage_;
  bool myWin_ = false;
  Wiring wiring_;
  int countdown_ = 0;
};
