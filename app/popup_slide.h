// A pop-up built once with its screen and parked out of sight: opening moves it to its shown
// place, closing moves it back, each an eased move. `isOpen` is the flag that routes the
// screen's touches to the pop-up from the moment it starts opening until it has closed.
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
  // Parks `layer` at `parked` at once.
  PopupSlide(engine::Node* layer, engine::Vec2 parked, engine::Vec2 shown);

  void open(Motion motion, std::function<void()> done = {});
  void close(Motion motion, std::function<void()> done = {});
  [[nodiscard]] bool isOpen() const { return *open_; }
  [[nodiscard]] engine::Node* layer() const { return layer_; }

 private:
  void slide(engine::Vec2 to, Motion motion, std::function<void()> done);
  engine::Node* layer_ = nullptr;
  engine::Vec2 parked_;
  engine::Vec2 shown_;
  // Shared with the closing slide's last step, which clears it.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
};
