// Sequences, spawns and repeats. Each hands the time a finished part did not use to the next
// part within the same step, so chains end exactly when their durations add up. A part that
// stops its own chain (a callback that removes the node or stops its actions) ends the step.
#include <algorithm>
#include <limits>

#include "engine/actions.h"
#include "timed_action.h"

namespace engine::act {

namespace {

std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v) {
  std::erase(v, nullptr);
  return v;
}

std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& v) {
  std::vector<ActionPtr> out;
  out.reserve(v.size());
  for (const auto& a : v) out.push_back(a->clone());
  return out;
}

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
    for (const auto& s : steps_) duration_ += s->getDuration();
  }
  void start(Node* target) override {
    Action::start(target);
    current_ = 0;
    done_ = false;
    if (!steps_.empty()) steps_[0]->start(target);
  }
  double step(double dt) override {
    if (done_ || !target_) {
      done_ = true;
      return dt;
    }
    while (current_ < steps_.size()) {
      // Held: a callback in the step may release this sequence's last owner.
      const ActionPtr part = steps_[current_];
      const double left = part->step(dt);
      if (!target_) return 0.0;
      if (!part->isDone()) return 0.0;
      dt = left;
      if (++current_ < steps_.size()) steps_[current_]->start(target_);
    }
    done_ = true;
    return dt;
  }
  void stop() override {
    if (target_ && current_ < steps_.size()) steps_[current_]->stop();
    Action::stop();
  }
  [[nodiscard]] bool isDone() const override { return done_; }
  [[nodiscard]] bool changesNow() const override {
    return !done_ && current_ < steps_.size() && steps_[current_]->changesNow();
  }
  [[nodiscard]] double getDuration() const override { return duration_; }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<Sequence>(cloneAll(steps_));
  }

 private:
  std::vector<ActionPtr> steps_;
  double duration_ = 0.0;
  std::size_t current_ = 0;
  bool done_ = false;
};

class Spawn final : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
    for (const auto& p : parts_) duration_ = std::max(duration_, p->getDuration());
  }
  void start(Node* target) override {
    Action::start(target);
    done_ = false;
    for (const auto& p : parts_) p->start(target);
  }
  double step(double dt) override {
    if (done_ || !target_) {
      done_ = true;
      return dt;
    }
    bool allDone = true;
    bool anyEnded = false;
    double left = dt;
    const std::vector<ActionPtr> parts = parts_;
    for (const auto& p : parts) {
      if (p->isDone()) continue;
      const double l = p->step(dt);
      if (!target_) return 0.0;
      if (p->isDone()) {
        // The longest part decides what the spawn leaves over.
        left = anyEnded ? std::min(left, l) : l;
        anyEnded = true;
      } else {
        allDone = false;
      }
    }
    if (!allDone) return 0.0;
    done_ = true;
    return left;
  }
  void stop() override {
    if (target_)
      for (const auto& p : parts_)
        if (!p->isDone()) p->stop();
    Action::stop();
  }
  [[nodiscard]] bool isDone() const override { return done_; }
  [[nodiscard]] bool changesNow() const override {
    return !done_ && std::any_of(parts_.begin(), parts_.end(),
                                 [](const ActionPtr& p) { return p->changesNow(); });
  }
  [[nodiscard]] double getDuration() const override { return duration_; }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<Spawn>(cloneAll(parts_)); }

 private:
  std::vector<ActionPtr> parts_;
  double duration_ = 0.0;
  bool done_ = false;
};

// `times` runs of the inner action; kForever never ends.
class Repeat final : public Action {
 public:
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();
  // However short the inner action, one step runs it at most this often.
  static constexpr int kMaxRunsPerStep = 10000;

  Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) {}
  void start(Node* target) override {
    Action::start(target);
    runs_ = 0;
    done_ = times_ == 0;
    inner_->start(target);
  }
  double step(double dt) override {
    if (done_ || !target_) {
      done_ = true;
      return dt;
    }
    const ActionPtr inner = inner_;
    for (int k = 0; k < kMaxRunsPerStep; ++k) {
      const double left = inner->step(dt);
      if (!target_) return 0.0;
      if (!inner->isDone()) return 0.0;
      if (times_ != kForever && ++runs_ >= times_) {
        done_ = true;
        return left;
      }
      inner->start(target_);
      // An instant body repeats once per frame for ever, never in a tight loop.
      if (times_ == kForever && inner->getDuration() <= kTimeSlack) return 0.0;
      dt = left;
    }
    return 0.0;
  }
  void stop() override {
    if (target_) inner_->stop();
    Action::stop();
  }
  [[nodiscard]] bool isDone() const override { return done_; }
  // A body that is done starts again on the next step.
  [[nodiscard]] bool changesNow() const override {
    return !done_ && (inner_->isDone() || inner_->changesNow());
  }
  [[nodiscard]] double getDuration() const override {
    if (times_ == kForever) return std::numeric_limits<double>::infinity();
    return inner_->getDuration() * times_;
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<Repeat>(inner_->clone(), times_);
  }

 private:
  ActionPtr inner_;
  unsigned times_;
  unsigned runs_ = 0;
  bool done_ = false;
};

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) {
  return std::make_shared<Sequence>(withoutNulls(std::move(steps)));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
  return std::make_shared<Spawn>(withoutNulls(std::move(parts)));
}

ActionPtr repeat(ActionPtr action, unsigned times) {
  if (!action) return sequence({});
  return std::make_shared<Repeat>(std::move(action), std::min(times, Repeat::kForever - 1));
}

ActionPtr repeatForever(ActionPtr action) {
  if (!action) return sequence({});
  return std::make_shared<Repeat>(std::move(action), Repeat::kForever);
}

}  // namespace engine::act
