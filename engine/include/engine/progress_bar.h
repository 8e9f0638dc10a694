// A bar that reveals part of an image: horizontal or vertical, from a midpoint at a change rate.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

class Sprite;

class ProgressBar : public Node {
 public:
  [[nodiscard]] static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> image);
  ProgressBar();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::ProgressBar; }

  [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
  // 0..100; values outside are clamped.
  void setPercentage(float p);
  [[nodiscard]] float getPercentage() const { return percentage_; }
  // Where the bar grows from, in the image's unit square: (0, y) grows left to right,
  // (1, y) right to left, (0.5, y) from the middle out; y up, so (x, 0) grows bottom to top.
  // Components are clamped to 0..1.
  void setMidpoint(Vec2 m);
  [[nodiscard]] Vec2 getMidpoint() const { return midpoint_; }
  // Which axes the percentage affects: (1, 0) horizontal, (0, 1) vertical.
  void setBarChangeRate(Vec2 r);
  [[nodiscard]] Vec2 getBarChangeRate() const { return changeRate_; }
  // The shown part of the image, in the image's unit square with (0, 0) at its bottom-left; the
  // renderer draws that part of the image over the same part of this node's content box.
  [[nodiscard]] Rect shownUnitRect() const;

 private:
  std::shared_ptr<Sprite> sprite_;
  float percentage_ = 0.f;
  Vec2 midpoint_{0.f, 0.f};
  Vec2 changeRate_{1.f, 0.f};
};

}  // namespace engine
