// Eased actions: the inner action's progress runs along a curve instead of linearly.
#include "engine/actions.h"
#include "engine/debug_log.h"
#include "timed_action.h"

namespace engine::act {

namespace {

class Eased final : public TimedAction {
 public:
  Eased(std::shared_ptr<TimedAction> inner, EaseCurve curve, float period)
      : TimedAction(inner->getDuration()), inner_(std::move(inner)), curve_(curve), period_(period) {}
  void begin() override { inner_->start(target_); }
  void update(float t) override { inner_->update(engine::ease(curve_, t, period_)); }
  void stop() override {
    inner_->stop();
    TimedAction::stop();
  }
  [[nodiscard]] ActionPtr clone() const override {
    return std::make_shared<Eased>(std::static_pointer_cast<TimedAction>(inner_->clone()), curve_,
                                   period_);
  }

 private:
  std::shared_ptr<TimedAction> inner_;
  EaseCurve curve_;
  float period_;
};

}  // namespace

ActionPtr ease(ActionPtr inner, EaseCurve curve, float period) {
  auto timed = std::dynamic_pointer_cast<TimedAction>(inner);
  if (!timed) {
    // Composite actions have no single progress to bend; they run unchanged.
    if (inner) debugLog("Actions: an ease wraps a composite action; it runs without easing");
    return inner;
  }
  return std::make_shared<Eased>(std::move(timed), curve, period);
}

}  // namespace engine::act
