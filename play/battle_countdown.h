// The battle's countdown on the play screen: 120 seconds ticking once a second on the screen's
// node, the timer label, and the looping bell from the first tick. Each tick tells the screen
// which moment of the battle it reached; the screen reacts (the opponent done, time up).
#pragma once

#include <functional>
#include <string>

#include "engine/audio.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class BattleCountdown {
 public:
  // Countdown of a battle, seconds.
  static constexpr int kBattleSeconds = 120;
  // Seconds left at which the simulated opponent is done.
  static constexpr int kOpponentDoneAt = 50;
  // Seconds a time-up video adds.
  static constexpr int kExtraSeconds = 20;

  enum class Moment {
    Ticking,
    OpponentDone,  // the bell rang once
    TimeUp,        // stopped; every sound stopped and the time-up sound played
  };

  // The ticks run `tick` on `holder` under the schedule key "TimerCounter".
  void attach(engine::Node& holder, std::function<void()> tick);
  void showOn(engine::Label* label) { label_ = label; }

  // The timer label's text: a space, then minutes and seconds (" 01:59").
  [[nodiscard]] static std::string timerText(int seconds);

  void start();
  void stop();
  void startBell();
  void stopBell();
  // One second less: the bell starts on the first tick, the label shows the time left.
  Moment tick();
  void setTimeLeft(int seconds) { timeLeft_ = seconds; }

  [[nodiscard]] int timeLeft() const { return timeLeft_; }
  [[nodiscard]] engine::EffectId bellSoundId() const { return bellSoundId_; }

 private:
  engine::Node* holder_ = nullptr;
  std::function<void()> tick_;
  engine::Label* label_ = nullptr;
  int timeLeft_ = kBattleSeconds;
  engine::EffectId bellSoundId_ = 0;
};
