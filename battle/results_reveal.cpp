/*
 * Plays the battle reveal by walking a table of timed steps, from the judging clock to the
 * announcement. start() keeps the nodes, the result and the wiring, then runRowsFrom() books
 * itself again for each new moment on the pacing node and calls that moment's steps. The steps
 * share only this stored state: most start actions on the stage nodes, dimStage() hands both sides
 * to the scoring object, and decide(), closeScores() and announce() branch on myWin_. The
 * callbacks capture this object, so it and the nodes must outlive the sequence.
 */
#include "battle/results_reveal.h"

#include <iterator>
#include <utility>
#include <vector>

#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/game_screen.h"
#include "app/native_bridge.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/tap_sound.h"
#include "app/touch_lock.h"
#include "battle/winning_pieces.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

// Off stage to the right: where the clock waits and leaves to.
constexpr float kAway = 1000.f;
constexpr double kRevealSlideSeconds = 0.3;
constexpr double kScorePanelSeconds = 0.5;
constexpr double kDimSeconds = 0.5;
constexpr double kSpotlightSeconds = 0.1;
constexpr double kPacingFadeSeconds = 0.5;
// Half a beat: the heart grows for 0.3 s and shrinks for 0.3 s.
constexpr double kHeartBeat = 0.3;
// The winner steps forward and the loser back in this long, by this much of its scale.
constexpr double kStepSeconds = 0.3;
// Added to or taken from the scale, not multiplied with it: 0.80 becomes 0.83.
constexpr float kScaleStep = 0.03f;
// The score panel leaves upward; after a win it waits first.
constexpr float kPanelLeavesBy = 1000.f;
constexpr double kPanelLeaveSeconds = 0.5;
constexpr double kPanelLeaveDelayAfterWin = 0.5;
constexpr double kLightsOutSeconds = 0.3;
constexpr double kNextGrowSeconds = 0.5;
constexpr double kNextShrinkSeconds = 0.4;

}  // namespace

// The reveal, moment by moment (results_reveal.h draws it as a timeline).
struct ResultsReveal::Row {
  // Seconds since start(). Rows are grouped by exact equality, so steps meant for one moment
  // should use the same constant.
  double at;
  void (ResultsReveal::*step)();
};

// Rows must stay in ascending time, because each wait is the difference between neighbouring
// moments. The five ticks take the clock from 5 to 0, and at kCountdownEnd the tick stands before
// the bell because ringBell() silences the sounds already playing.
const ResultsReveal::Row ResultsReveal::kRows[] = {
    {kTimerInAt, &ResultsReveal::slideTimerIn},
    {kCountdownFirstTick, &ResultsReveal::tickCountdown},
    {kCountdownFirstTick + 1.0, &ResultsReveal::tickCountdown},
    {kCountdownFirstTick + 2.0, &ResultsReveal::tickCountdown},
    {kCountdownFirstTick + 3.0, &ResultsReveal::tickCountdown},
    {kCountdownEnd, &ResultsReveal::tickCountdown},
    {kCountdownEnd, &ResultsReveal::ringBell},
    {kEntranceAt, &ResultsReveal::enter},
    {kOpponentWalksAt, &ResultsReveal::walkIn},
    {kScorePanelInAt, &ResultsReveal::bringScorePanel},
    {kRevealStart, &ResultsReveal::dimStage},
    {kSpotlightAt, &ResultsReveal::lightSpotlight},
    {kPacingFadeAt, &ResultsReveal::fadePacing},
    {kSecondSparkleAt, &ResultsReveal::sparkle},
    {kDecisionAt, &ResultsReveal::decide},
    {kClosingAt, &ResultsReveal::closeScores},
    {kAnnouncementAt, &ResultsReveal::announce},
};

// The stage is copied as plain pointers, so no node is owned here. Everything must be stored
// before the first wait is booked, since the steps read only the members.
void ResultsReveal::start(const RevealStage& stage, bool myWin, Wiring wiring) {
  stage_ = stage;
  myWin_ = myWin;
  wiring_ = std::move(wiring);
  countdown_ = kCountdownSeconds;

  using namespace engine::act;
  stage_.pacing->runAction(
      sequence({wait(kRows[0].at), callFunc([this] { runRowsFrom(0); })}));
}

// Each moment's wait starts when the moment before it has come, on the pacing node, so every
// step's actions start after those of the steps before it, as one chain of callbacks would.
// Rows due at the same moment run together, in table order.
void ResultsReveal::runRowsFrom(std::size_t first) {
  using namespace engine::act;
  // Finds the end of the group due now. At 6.3 s first is 5 (the last tick) and next becomes 7
  // (the entrance), so the tick and the bell run together and the following wait is 6.6 - 6.3 =
  // 0.3 s.
  const double at = kRows[first].at;
  std::size_t next = first;
  while (next < std::size(kRows) && kRows[next].at == at) ++next;
  // Past the last row nothing more is booked, which ends the chain.
  if (next < std::size(kRows)) {
    stage_.pacing->runAction(sequence(
        {wait(kRows[next].at - at), callFunc([this, next] { runRowsFrom(next); })}));
  }
  for (std::size_t row = first; row < next; ++row) {
    const auto step = kRows[row].step;
    (this->*step)();
  }
}

void ResultsReveal::slideTimerIn() {
  const ScaleFactors f = currentScaleFactors();
  stage_.timerPanel->runAction(
      engine::act::moveTo(kRevealSlideSeconds, {GameLayerPositionX + f.SX * 475.f, f.SY * 585.f}));
}

void ResultsReveal::tickCountdown() {
  playSoundEffect("ClockSFX.mp3");
  // Lowered before it is shown, so the first tick displays 4 and the fifth 0.
  --countdown_;
  stage_.timer->setString(countdownText(countdown_));
}

void ResultsReveal::ringBell() {
  const ScaleFactors f = currentScaleFactors();
  // Cuts the clock sound that the tick of the same moment has just started. It has to come before
  // the bell, or the bell would be cut too.
  stopAllSoundEffects();
  playSoundEffect("BellSfx.mp3");
  stage_.timerPanel->runAction(
      engine::act::moveTo(kRevealSlideSeconds, f.fit(475, 585) + engine::Vec2{kAway, 0.f}));
}

void ResultsReveal::enter() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  // The sparkles are put in place before they are restarted, so they emit from the new spot.
  stage_.entry1->setPosition(f.fit(470, 185));
  stage_.entry2->setPosition(f.fit(470, 182));
  stage_.entry1->resetSystem();
  stage_.entry2->resetSystem();
  playSoundEffect("CharEnter.mp3");
  // Repeats until closeScores() stops the heart's actions.
  stage_.heart->runAction(
      repeatForever(sequence({scaleTo(kHeartBeat, 1.1f), scaleTo(kHeartBeat, 1.f)})));
}

void ResultsReveal::walkIn() {
  const ScaleFactors f = currentScaleFactors();
  stage_.opponent->runAction(
      engine::act::moveTo(kRevealSlideSeconds, {GameLayerPositionX + f.SX * 480.f, f.SY * 465.f}));
}

void ResultsReveal::bringScorePanel() {
  using namespace engine::act;
  stage_.scorePanel->runAction(ease(
      moveTo(kScorePanelSeconds, fullScreenLayerPosition({GameLayerPositionX, GameLayerPositionY})),
      engine::EaseCurve::ExpoOut));
}

void ResultsReveal::dimStage() {
  stage_.dimmer->runAction(engine::act::fadeTo(kDimSeconds, 255));
  // Asked for only now, so the scoring uses the layers, labels and points as they stand at this
  // moment rather than at start().
  const Sides sides = wiring_.sides();
  // scoreSide() counts its delay from the call, hence the subtraction: 11.3 - 9.3 gives 2 s for
  // the player, 18.3 - 9.3 gives 9 s for the opponent.
  wiring_.scoring->scoreSide(ScoringSide::player, sides.player, kPlayerScoringAt - kRevealStart);
  wiring_.scoring->scoreSide(ScoringSide::opponent, sides.opponent,
                             kOpponentScoringAt - kRevealStart);
}

void ResultsReveal::lightSpotlight() {
  stage_.spotlight->runAction(engine::act::fadeTo(kSpotlightSeconds, 255));
  stopAllSoundEffects();
  playSoundEffect("Sparkle.mp3");
}

void ResultsReveal::fadePacing() {
  // The pacing node is never seen: this fade changes nothing on screen.
  stage_.pacing->runAction(engine::act::fadeTo(kPacingFadeSeconds, 255));
}

void ResultsReveal::sparkle() { playSoundEffect("Sparkle.mp3"); }

void ResultsReveal::decide() {
  using namespace engine::act;
  const ScaleFactors f = currentScaleFactors();
  // Undoes the fade that fadePacing() ran to 255.
  stage_.pacing->setOpacity(0);
  engine::Sprite& me = *stage_.player;
  engine::Sprite& opp = *stage_.opponent;
  const char* event = myWin_ ? "MyCharacterWin" : "OppositeCharacterWin";
  GameScreen::logScreen(event, event);
  // Only a win raises the saved level; a loss leaves it as it is.
  if (myWin_) writeSaved({{"LevelInt", LevelInt + 1}});
  playSoundEffect("CharMove.mp3");
  if (myWin_) {
    // One above the loser's z order, so the winner is drawn in front when the two overlap in mid
    // stage.
    stage_.stage->reorderChild(&me, opp.getLocalZOrder() + 1);
    me.runAction(spawn({moveTo(kStepSeconds, {f.SX * 320.f, me.getPositionY()}),
                        scaleTo(kStepSeconds, me.getScaleX() + kScaleStep)}));
    // The mirrored body's x scale is negative: adding makes it smaller.
    opp.runAction(spawn({moveTo(kStepSeconds, opp.getPosition() + engine::Vec2{100.f, 0.f}),
                         scaleTo(kStepSeconds, opp.getScaleX() + kScaleStep,
                                 opp.getScaleY() - kScaleStep)}));
  } else {
    stage_.stage->reorderChild(&opp, me.getLocalZOrder() + 1);
    // The opponent's x scale is negative, so growing it means subtracting on x and adding on y:
    // -0.50 and 0.50 become -0.53 and 0.53. The axes therefore need separate values, while the
    // player gets by with one.
    opp.runAction(spawn({moveTo(kStepSeconds, {f.SX * 320.f, opp.getPositionY()}),
                         scaleTo(kStepSeconds, opp.getScaleX() - kScaleStep,
                                 opp.getScaleY() + kScaleStep)}));
    me.runAction(spawn({moveTo(kStepSeconds, me.getPosition() + engine::Vec2{-50.f, 50.f}),
                        scaleTo(kStepSeconds, me.getScaleX() - kScaleStep)}));
  }
}

void ResultsReveal::closeScores() {
  using namespace engine::act;
  playSoundEffect("LvlFinishSFX_1.mp3");
  stage_.heart->stopAllActions();
  const engine::Vec2 away =
      fullScreenLayerPosition({GameLayerPositionX, GameLayerPositionY + kPanelLeavesBy});
  // Built once and moved into whichever branch runs, so it must not be used after that.
  engine::ActionPtr leave = ease(moveTo(kPanelLeaveSeconds, away), engine::EaseCurve::ExpoIn);
  if (myWin_) {
    // After a win the panel moves from 30.1 s to 30.6 s and is still leaving when the announcement
    // comes at 30.3 s. After a loss it is gone by 30.1 s.
    stage_.scorePanel->runAction(sequence({wait(kPanelLeaveDelayAfterWin), std::move(leave)}));
    // A win ends here, which keeps the stage dimmed and the spotlight lit; the fades below belong
    // to a loss.
    return;
  }
  stage_.scorePanel->runAction(std::move(leave));
  stage_.dimmer->runAction(fadeTo(kDimSeconds, 0));
  stage_.spotlight->stopAllActions();
  stage_.spotlight->runAction(fadeTo(kLightsOutSeconds, 0));
}

void ResultsReveal::announce() {
  using namespace engine::act;
  playSoundEffect("cheer.mp3");
  stage_.stars->resetSystem();
  stage_.confetti->resetSystem();
  wiring_.winEffect();
  engine::Node* next = stage_.next;
  // Shown and made opaque before the endless pulse starts, which changes only its scale.
  next->setVisible(true);
  next->setOpacity(255);
  next->runAction(repeatForever(sequence({ease(scaleTo(kNextGrowSeconds, 1.1f), engine::EaseCurve::BackOut),
                                          scaleTo(kNextShrinkSeconds, 1.f)})));
  // Wins in a row: a stored 2 becomes 3 after a win, and a loss puts it back to 0.
  const int rowWin = myWin_ ? NativeBridge::GetUserDefaultInt("RowWin") + 1 : 0;
  writeSaved({{"RowWin", rowWin}});
  wiring_.touchLock->arm(kAnnouncementLockSeconds);
}
