// Flip-book animation on a sprite: one image per frame delay.
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "timed_action.h"

namespace engine::act {

namespace {

class Animate final : public TimedAction {
 public:
  explicit Animate(Animation animation)
      : TimedAction(static_cast<double>(animation.frames.size()) * animation.delayPerFrame),
        anim_(std::move(animation)) {}
  void begin() override {
    sprite_ = dynamic_cast<Sprite*>(target_);
    original_ = sprite_ ? sprite_->getFileName() : std::string{};
    shown_ = -1;
  }
  void update(float t) override {
    if (!sprite_ || anim_.frames.empty()) return;
    const int n = static_cast<int>(anim_.frames.size());
    if (t >= 1.f && anim_.restoreOriginalFrame) {
      sprite_->setTexture(original_);
      shown_ = -1;
      return;
    }
    // The slack keeps a frame boundary reached by summed frame times on its own frame.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-4f)), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setTexture(anim_.frames[static_cast<std::size_t>(index)]);
  }
  [[nodiscard]] ActionPtr clone() const override { return std::make_shared<Animate>(anim_); }

 private:
  Animation anim_;
  Sprite* sprite_ = nullptr;
  std::string original_;
  int shown_ = -1;
};

}  // namespace

ActionPtr animate(Animation animation) { return std::make_shared<Animate>(std::move(animation)); }

}  // namespace engine::act
