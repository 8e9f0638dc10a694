// Actions that act once, on their first step, and hand the whole step on.
#include "engine/actions.h"
#include "engine/node.h"
#include "timed_action.h"

namespace engine::act {

namespace {

class SetVisible final : public InstantAction {
 public:
  explicit SetVisible(bool on) : on_(on) {}
  void fire() override { target_->setVisible(on_); }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<SetVisible>(on_); }

 private:
  bool on_;
};

// Detaches and cleans up the node; its last owner may release it right here, and cleaning it
// up stops this action, so nothing touches the node afterwards.
class RemoveSelf final : public InstantAction {
 public:
  void fire() override { target_->removeFromParent(true); }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<RemoveSelf>(); }
};

class CallFunc final : public InstantAction {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void fire() override {
    // A copy: the callback may stop and release the action that holds it.
    const auto fn = fn_;
    if (fn) fn();
  }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<CallFunc>(fn_); }

 private:
  std::function<void()> fn_;
};

}  // namespace

ActionPtr show() { return std::make_shared<SetVisible>(true); }
ActionPtr hide() { return std::make_shared<SetVisible>(false); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelf>(); }
ActionPtr callFunc(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }

}  // namespace engine::act
