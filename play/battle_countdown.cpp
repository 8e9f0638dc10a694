/*
 * Runs a battle clock on a node it does not own. start() only schedules the callback given to
 * attach(), so without attach() it does nothing; the time itself moves when tick() is called,
 * which also updates the label and the sounds.
 */
#include "play/battle_countdown.h"

#include "app/native_bridge.h"
#include "app/tap_sound.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/services.h"

namespace {

constexpr const char* kTimerKey = "TimerCounter";
constexpr const char* kBell = "BellSfx.mp3";
constexpr float kTickSeconds = 1.f;

}  // namespace

void BattleCountdown::attach(engine::Node& holder, std::function<void()> tick) {
  holder_ = &holder;
  tick_ = std::move(tick);
}

std::string BattleCountdown::timerText(int seconds) {
  std::string text(1, ' ');
  text += NativeBridge::getSecondsToMinutes(seconds);
  return text;
}

void BattleCountdown::start() {
  if (!holder_) return;
  holder_->schedule([this](float) { tick_(); }, kTimerKey, kTickSeconds);
}

void BattleCountdown::stop() {
  if (holder_) holder_->unschedule(kTimerKey);
}

void BattleCountdown::startBell() { bellSoundId_ = playSoundEffect(kBell, true); }

void BattleCountdown::stopBell() { engine::services().audio().stopEffect(bellSoundId_); }

BattleCountdown::Moment BattleCountdown::tick() {
  timeLeft_ -= 1;
  // The first tick takes 120 to 119. A clock set to a lower time, such as kExtraSeconds, never
  // meets this value and so does not start the bell here.
  if (timeLeft_ == kBattleSeconds - 1) startBell();
  if (label_) label_->setString(timerText(timeLeft_));
  if (timeLeft_ == kOpponentDoneAt) {
    playSoundEffect(kBell);
    return Moment::OpponentDone;
  }
  if (timeLeft_ == 0) {
    stop();
    stopBell();
    // Has to come before the time-up sound, which would otherwise be silenced with the rest.
    engine::services().audio().stopAllEffects();
    playSoundEffect("TimeUPSound.mp3");
    return Moment::TimeUp;
  }
  return Moment::Ticking;
}
