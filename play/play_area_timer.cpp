// The battle countdown: a tick every second from 120 down, the looping bell from the first
// tick, the opponent done at 50 seconds left and the time-up pop-up at 0.
#include "app/native_bridge.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/services.h"
#include "play/play_area.h"

namespace {

// Starting and stopping must use this same key, since unscheduling finds the tick by it.
constexpr const char* kTimerKey = "TimerCounter";
constexpr const char* kBell = "BellSfx.mp3";
constexpr float kTickSeconds = 1.f;

}  // namespace

std::string PlayArea::timerText(int seconds) {
  std::string text(1, ' ');
  text += NativeBridge::getSecondsToMinutes(seconds);
  return text;
}

void PlayArea::startCountdown() {
  schedule([this](float) { TimerCounter(); }, kTimerKey, kTickSeconds);
}

void PlayArea::stopCountdown() { unschedule(kTimerKey); }

// The sound id is kept because the looping effect plays on until stopBell() names it.
void PlayArea::startBell() { bellSoundId = playSoundEffect(kBell, true); }

void PlayArea::stopBell() { engine::services().audio().stopEffect(bellSoundId); }

void PlayArea::TimerCounter() {
  timeLeft -= 1;
  // With 120 seconds this is the tick that reaches 119; a countdown resumed at a lower value does
  // not start the bell here.
  if (timeLeft == kBattleSeconds - 1) startBell();
  nodes_.label("timerLabel")->setString(timerText(timeLeft));
  if (timeLeft == kOpponentDoneAt) {
    if (engine::Node* progress = nodes_["opponentProgress"]) progress->setScale(0.f);
    if (engine::Node* done = nodes_["opponentDone"]) {
      // opponentDone() reads this node's horizontal scale, so growing the mark is also what lets a
      // battle look be submitted.
      done->runAction(engine::act::ease(engine::act::scaleTo(0.5, 1.f), engine::EaseCurve::ElasticOut, 0.3f));
    }
    playSoundEffect(kBell);
  } else if (timeLeft == 0) {
    stopCountdown();
    stopBell();
    // Must come before the time-up sound, which it would otherwise cut off.
    engine::services().audio().stopAllEffects();
    playSoundEffect("TimeUPSound.mp3");
    infoOpen(kTimeUpPopup);
  }
}
