// Actions that change one property of their node over a duration.
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/progress_bar.h"
#include "timed_action.h"

namespace engine::act {

namespace {

// Rounding can leave the result at t = 1 slightly off b, so updates that must land exactly test t
// == 1.f and use the end value itself.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to nearest, so 0 to 255 at t 0.5 gives 128. The clamp stops a t outside 0..1 from
// wrapping the byte: 200 to 250 at t 1.2 gives 260, stored as 255.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
  const float v = lerp(static_cast<float>(a), static_cast<float>(b), t);
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

class Wait final : public TimedAction {
 public:
  using TimedAction::TimedAction;
  void update(float) override {}
  // Keeps a waiting node out of the manager's list of moving targets, also when the wait is a
  // sequence's current part.
  [[nodiscard]] bool changesNow() const override { return false; }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<Wait>(getDuration()); }
};

// Moves by a distance. Relative to where the node is each frame, so two moves run together
// add up.
class MoveBy final : public TimedAction {
 public:
  MoveBy(double seconds, Vec2 by) : TimedAction(seconds), by_(by) {}
  // No null check is needed, as TimedAction::start() calls begin() only with a target.
  void begin() override { start_ = previous_ = target_->getPosition(); }
  void update(float t) override {
    // Whatever moved the node since the last update shifts the start as well. From 0 by 10, t 0.5
    // puts the node at 5; if another move pushes it to 8, start_ becomes 3 and t 1 ends at 13.
    start_ = start_ + (target_->getPosition() - previous_);
    previous_ = start_ + by_ * t;
    target_->setPosition(previous_);
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<MoveBy>(getDuration(), by_);
  }

 private:
  Vec2 by_, start_, previous_;
};

// Writes a point between two fixed positions each frame, so what other moves did to the node since
// the last step is overwritten, not added.
class MoveTo final : public TimedAction {
 public:
  MoveTo(double seconds, Vec2 to) : TimedAction(seconds), to_(to) {}
  void begin() override { start_ = target_->getPosition(); }
  void update(float t) override {
    target_->setPosition(t == 1.f ? to_ : Vec2{lerp(start_.x, to_.x, t), lerp(start_.y, to_.y, t)});
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<MoveTo>(getDuration(), to_);
  }

 private:
  Vec2 to_, start_;
};

class Scale final : public TimedAction {
 public:
  Scale(double seconds, float sx, float sy, bool relative)
      : TimedAction(seconds), sx_(sx), sy_(sy), relative_(relative) {}
  void begin() override {
    fromX_ = target_->getScaleX();
    fromY_ = target_->getScaleY();
    // Worked out at each start, so a repeated relative scale compounds: by 2 from 1 ends at 2,
    // then at 4. sx_ and sy_ stay as given, so clone() passes on the factors and not this run's
    // result.
    toX_ = relative_ ? fromX_ * sx_ : sx_;
    toY_ = relative_ ? fromY_ * sy_ : sy_;
  }
  void update(float t) override {
    if (t == 1.f)
      target_->setScale(toX_, toY_);
    else
      target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<Scale>(getDuration(), sx_, sy_, relative_);
  }

 private:
  float sx_, sy_;
  bool relative_;
  float fromX_ = 1.f, fromY_ = 1.f, toX_ = 1.f, toY_ = 1.f;
};

// A rotate-to starts from the node's angle reduced to one turn, so a looped "rotate to 720"
// spins two full turns every time round instead of only the first.
class Rotate final : public TimedAction {
 public:
  Rotate(double seconds, float degrees, bool relative)
      : TimedAction(seconds), degrees_(degrees), relative_(relative) {}
  void begin() override {
    from_ = target_->getRotation();
    // fmod keeps the sign, so -450 becomes -90. The turn then runs straight to the given angle,
    // not the short way: 350 to 10 goes back through 340 degrees.
    if (!relative_) from_ = std::fmod(from_, 360.f);
    to_ = relative_ ? from_ + degrees_ : degrees_;
  }
  void update(float t) override { target_->setRotation(t == 1.f ? to_ : lerp(from_, to_, t)); }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<Rotate>(getDuration(), degrees_, relative_);
  }

 private:
  float degrees_;
  bool relative_;
  float from_ = 0.f, to_ = 0.f;
};

class FadeTo final : public TimedAction {
 public:
  FadeTo(double seconds, std::uint8_t to) : TimedAction(seconds), to_(to) {}
  void begin() override { from_ = target_->getOpacity(); }
  void update(float t) override { target_->setOpacity(t == 1.f ? to_ : lerpByte(from_, to_, t)); }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<FadeTo>(getDuration(), to_);
  }

 private:
  std::uint8_t to_;
  std::uint8_t from_ = 255;
};

class TintTo final : public TimedAction {
 public:
  TintTo(double seconds, Color3B to) : TimedAction(seconds), to_(to) {}
  void begin() override { from_ = target_->getColor(); }
  void update(float t) override {
    // Needs no special case for t = 1: the channels are small whole numbers, so lerpByte() gives
    // to_ exactly there.
    target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                       lerpByte(from_.b, to_.b, t)});
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<TintTo>(getDuration(), to_);
  }

 private:
  Color3B to_, from_;
};

// Hops along `jumps` parabolas of `height` while covering the distance; a jump-by adds up
// with other moves like MoveBy.
class Jump final : public TimedAction {
 public:
  Jump(double seconds, Vec2 point, float height, int jumps, bool relative)
      : TimedAction(seconds), point_(point), height_(height), jumps_(std::max(1, jumps)),
        relative_(relative) {}
  void begin() override {
    start_ = previous_ = target_->getPosition();
    // A jump-to turns its end point into a distance here, so both kinds share the path formula in
    // update().
    by_ = relative_ ? point_ : point_ - start_;
  }
  void update(float t) override {
    // Each jump takes an equal share of t, and frac is the progress within it. With 2 jumps, t
    // 0.25 gives frac 0.5 and a hop of the full height; t 0.5 gives frac 0 and no hop.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const float hop = t == 1.f ? 0.f : height_ * 4.f * frac * (1.f - frac);
    // Only a jump-by follows outside movement; a jump-to keeps its own path and overwrites it.
    if (relative_) start_ = start_ + (target_->getPosition() - previous_);
    previous_ = start_ + Vec2{by_.x * t, by_.y * t + hop};
    // start_ + (point_ - start_) can round away from point_, so a jump-to lands on the stored
    // point itself.
    if (t == 1.f && !relative_) previous_ = point_;
    target_->setPosition(previous_);
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<Jump>(getDuration(), point_, height_, jumps_, relative_);
  }

 private:
  Vec2 point_;
  float height_;
  int jumps_;
  bool relative_;
  Vec2 start_, previous_, by_;
};

// On anything but a ProgressBar it does nothing and just takes its time.
class ProgressTo final : public TimedAction {
 public:
  ProgressTo(double seconds, bool hasFrom, float from, float to)
      : TimedAction(seconds), hasFrom_(hasFrom), from_(from), to_(to) {}
  void begin() override {
    bar_ = dynamic_cast<ProgressBar*>(target_);
    // The value read from the bar goes into start_, not from_, so a repeated run reads the bar
    // anew and clone() passes on the settings as given.
    start_ = hasFrom_ || !bar_ ? from_ : bar_->getPercentage();
  }
  void update(float t) override {
    if (bar_) bar_->setPercentage(t == 1.f ? to_ : lerp(start_, to_, t));
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<ProgressTo>(getDuration(), hasFrom_, from_, to_);
  }

 private:
  bool hasFrom_;
  float from_, to_;
  float start_ = 0.f;
  ProgressBar* bar_ = nullptr;
};

}  // namespace

ActionPtr wait(double seconds) { return std::make_shared<Wait>(seconds); }
ActionPtr moveTo(double seconds, Vec2 to) { return std::make_shared<MoveTo>(seconds, to); }
ActionPtr moveBy(double seconds, Vec2 by) { return std::make_shared<MoveBy>(seconds, by); }
ActionPtr scaleTo(double seconds, float s) { return std::make_shared<Scale>(seconds, s, s, false); }
ActionPtr scaleTo(double seconds, float sx, float sy) {
  return std::make_shared<Scale>(seconds, sx, sy, false);
}
ActionPtr scaleBy(double seconds, float s) { return std::make_shared<Scale>(seconds, s, s, true); }
ActionPtr scaleBy(double seconds, float sx, float sy) {
  return std::make_shared<Scale>(seconds, sx, sy, true);
}
ActionPtr rotateTo(double seconds, float degrees) {
  return std::make_shared<Rotate>(seconds, degrees, false);
}
ActionPtr rotateBy(double seconds, float degrees) {
  return std::make_shared<Rotate>(seconds, degrees, true);
}
ActionPtr fadeTo(double seconds, std::uint8_t opacity) {
  return std::make_shared<FadeTo>(seconds, opacity);
}
// Starts from the node's current opacity, not from 0, so a node already at 255 shows no change.
ActionPtr fadeIn(double seconds) { return fadeTo(seconds, 255); }
ActionPtr fadeOut(double seconds) { return fadeTo(seconds, 0); }
ActionPtr tintTo(double seconds, Color3B to) { return std::make_shared<TintTo>(seconds, to); }
ActionPtr jumpTo(double seconds, Vec2 to, float height, int jumps) {
  return std::make_shared<Jump>(seconds, to, height, jumps, false);
}
ActionPtr jumpBy(double seconds, Vec2 by, float height, int jumps) {
  return std::make_shared<Jump>(seconds, by, height, jumps, true);
}
ActionPtr progressTo(double seconds, float toPercent) {
  // The 0 never reaches a bar: with hasFrom false, begin() starts from the bar's own percentage.
  return std::make_shared<ProgressTo>(seconds, false, 0.f, toPercent);
}
ActionPtr progressFromTo(double seconds, float fromPercent, float toPercent) {
  return std::make_shared<ProgressTo>(seconds, true, fromPercent, toPercent);
}

}  // namespace engine::act
