/*
 * Steps timed and instant actions; each step returns the part of dt it did not use, so a chain can
 * pass it on.
 */
#include "engine/action.h"

#include <algorithm>

#include "timed_action.h"

namespace engine {

void Action::start(Node* target) { target_ = target; }

void TimedAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0.0;
  done_ = false;
  if (target_) begin();
}

double TimedAction::step(double dt) {
  if (done_ || !target_) {
    done_ = true;
    return dt;
  }
  elapsed_ += dt;
  // A zero duration ends here on its first step, before the division below. With duration 1.0,
  // elapsed 0.9 plus dt 0.25 returns 0.15.
  if (elapsed_ >= duration_ - kTimeSlack) {
    done_ = true;
    update(1.f);
    return std::max(0.0, elapsed_ - duration_);
  }
  update(static_cast<float>(elapsed_ / duration_));
  return 0.0;
}

void InstantAction::start(Node* target) {
  Action::start(target);
  done_ = false;
}

double InstantAction::step(double dt) {
  if (!done_) {
    done_ = true;
    if (target_) fire();
  }
  return dt;
}

}  // namespace engine
