/*
 * Moves a layer between a closed and a shown state, by position or by scale. open, close and
 * dismiss differ in when they change the open flag and share run for the eased action, while
 * construction and park place the layer directly. All motions carry one tag, so a new one replaces
 * the old.
 */
#include "app/popup_slide.h"

#include <utility>

#include "engine/actions.h"
#include "engine/node.h"

namespace {

// The tag of a pop-up's motion, so a new one replaces one still under way.
constexpr int kSlideTag = 0x5101;

}  // namespace

PopupSlide::PopupSlide(engine::Node* layer, engine::Vec2 parked, engine::Vec2 shown)
    : layer_(layer), parked_(parked), shown_(shown) {
  placeClosed();
}

PopupSlide PopupSlide::growing(engine::Node* layer, float shownScale) {
  PopupSlide popup;
  // Set before placeClosed, which picks scale or position by the kind.
  popup.kind_ = Kind::Grow;
  popup.layer_ = layer;
  popup.shownScale_ = shownScale;
  popup.placeClosed();
  return popup;
}

void PopupSlide::open(Motion motion, std::function<void()> done) {
  *open_ = true;
  run(true, motion, std::move(done));
}

void PopupSlide::close(Motion motion, std::function<void()> done) {
  // Touches go to the pop-up until it is out of sight again.
  run(false, motion, [open = open_, done = std::move(done)] {
    *open = false;
    // Called after the flag is cleared, so `done` sees the pop-up closed and may open it again.
    if (done) done();
  });
}

void PopupSlide::dismiss(Motion motion) {
  *open_ = false;
  run(false, motion, {});
}

void PopupSlide::park() {
  *open_ = false;
  if (!layer_) return;
  // Stopped first, or the running motion would carry the layer away from its closed place.
  layer_->stopActionByTag(kSlideTag);
  placeClosed();
}

void PopupSlide::placeClosed() {
  if (!layer_) return;
  if (kind_ == Kind::Slide) {
    layer_->setPosition(parked_);
  } else {
    layer_->setScale(0.f);
  }
}

void PopupSlide::run(bool toShown, Motion motion, std::function<void()> done) {
  // Without a layer `done` still runs at once, so close clears the flag and callers are not left
  // waiting.
  if (!layer_) {
    if (done) done();
    return;
  }
  engine::ActionPtr step =
      kind_ == Kind::Slide
          ? engine::act::moveTo(motion.seconds, toShown ? shown_ : parked_)
          : engine::act::scaleTo(motion.seconds, toShown ? shownScale_ : 0.f);
  std::vector<engine::ActionPtr> steps{engine::act::ease(std::move(step), motion.ease, motion.period)};
  if (done) steps.push_back(engine::act::callFunc(std::move(done)));
  // Dropping the old chain drops its last step too: reopening during a close leaves the flag set,
  // and that close's `done` is not called.
  layer_->stopActionByTag(kSlideTag);
  auto chain = engine::act::sequence(std::move(steps));
  chain->setTag(kSlideTag);
  layer_->runAction(std::move(chain));
}
