#include "app/popup_slide.h"

#include <utility>

#include "engine/actions.h"
#include "engine/node.h"

PopupSlide::PopupSlide(engine::Node* layer, engine::Vec2 parked, engine::Vec2 shown)
    : layer_(layer), parked_(parked), shown_(shown) {
  if (layer_) layer_->setPosition(parked_);
}

namespace {

// The tag of a pop-up's slide, so a new slide replaces one still under way.
constexpr int kSlideTag = 0x5101;

}  // namespace

void PopupSlide::open(Motion motion, std::function<void()> done) {
  *open_ = true;
  slide(shown_, motion, std::move(done));
}

void PopupSlide::close(Motion motion, std::function<void()> done) {
  // Touches go to the pop-up until it is out of sight again.
  slide(parked_, motion, [open = open_, done = std::move(done)] {
    *open = false;
    if (done) done();
  });
}

void PopupSlide::slide(engine::Vec2 to, Motion motion, std::function<void()> done) {
  if (!layer_) {
    if (done) done();
    return;
  }
  auto move = engine::act::ease(engine::act::moveTo(motion.seconds, to), motion.ease, motion.period);
  std::vector<engine::ActionPtr> steps{std::move(move)};
  if (done) steps.push_back(engine::act::callFunc(std::move(done)));
  layer_->stopActionByTag(kSlideTag);
  auto chain = engine::act::sequence(std::move(steps));
  chain->setTag(kSlideTag);
  layer_->runAction(std::move(chain));
}
