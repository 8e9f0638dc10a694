// A pop-up built once with its screen and parked out of sight: opening brings it to its shown
// state, closing takes it back, each an eased motion. A sliding pop-up moves between a parked
// and a shown place; a growing pop-up scales between 0 and its shown scale where it stands.
// `isOpen` is the flag that routes the screen's touches to the pop-up from the moment it
// starts opening until it has closed.
#pragma once

#include <functional>
#include <memory>

#include "engine/easing.h"
#include "engine/geometry.h"

namespace engine {
class Node;
}

class PopupSlide {
 public:
  struct Motion {
    double seconds = 0.5;
    engine::EaseCurve ease = engine::EaseCurve::BackOut;
    float period = 0.3f;
  };

  PopupSlide() = default;
  // Slides between two places; parks `layer` at `parked` at once.
  PopupSlide(engine::Node* layer, engine::Vec2 parked, engine::Vec2 shown);
  // Grows from scale 0 to `shownScale` where the layer stands; sets it to scale 0 at once.
  [[nodiscard]] static PopupSlide growing(engine::Node* layer, float shownScale);

  void open(Motion motion, std::function<void()> done = {});
  void close(Motion motion, std::function<void()> done = {});
  // Closing with the flag cleared at once: touches go back to the screen while the pop-up is
  // still on its way out.
  void dismiss(Motion motion);
  // Closed at once: parked (or at scale 0), the flag cleared, any motion under way stopped.
  void park();
  [[nodiscard]] bool isOpen() const { return *open_; }
  [[nodiscard]] engine::Node* layer() const { return layer_; }

 private:
  enum class Kind { Slide, Grow };
  void run(bool toShown, Motion motion, std::function<void()> done);
  void placeClosed();
  Kind kind_ = Kind::Slide;
  engine::Node* layer_ = nullptr;
  engine::Vec2 parked_;
  engine::Vec2 shown_;
  float shownScale_ = 1.f;
  // Shared with the closing motion's last step, which clears it.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
};

// The menus' sliding pop-ups: in past their place and back, out with a pull back first.
inline constexpr PopupSlide::Motion kPopupSlideIn{0.5, engine::EaseCurve::BackOut};
inline constexpr PopupSlide::Motion kPopupSlideOut{0.5, engine::EaseCurve::BackIn};
