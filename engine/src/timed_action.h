// Building blocks of the action library: an action over a fixed duration that maps its progress
// to an update(t) with t in [0, 1], and an instant action done on its first step.
#pragma once

#include "engine/action.h"

namespace engine {

// Steps whose end lands within this many seconds of now count as ended now, so sums of
// 1/60 s frames end chains on the frame the arithmetic promises.
inline constexpr double kTimeSlack = 1e-7;

class TimedAction : public Action {
 public:
  explicit TimedAction(double seconds) : duration_(seconds > 0.0 ? seconds : 0.0) {}
  void start(Node* target) override;
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return done_; }
  [[nodiscard]] double getDuration() const override { return duration_; }
  // Progress t in [0, 1] (eased wrappers may pass values outside it); the target is set.
  virtual void update(float t) = 0;

 protected:
  // Captures the target's starting values; the target is set.
  virtual void begin() {}

 private:
  double duration_;
  double elapsed_ = 0.0;
  bool done_ = false;
};

class InstantAction : public Action {
 public:
  void start(Node* target) override;
  double step(double dt) override;
  [[nodiscard]] bool isDone() const override { return done_; }
  [[nodiscard]] double getDuration() const override { return 0.0; }

 protected:
  // The action's one effect; the target is set.
  virtual void fire() = 0;

 private:
  bool done_ = false;
};

}  // namespace engine
