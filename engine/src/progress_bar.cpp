#include "engine/progress_bar.h"

#include <algorithm>

#include "engine/sprite.h"

namespace engine {
namespace {

float clampUnit(float v) { return v >= 0.f ? std::min(v, 1.f) : 0.f; }  // NaN reads 0

}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> image) {
  auto bar = make<ProgressBar>();
  bar->sprite_ = std::move(image);
  if (bar->sprite_) bar->setContentSize(bar->sprite_->getContentSize());
  return bar;
}

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressBar::setPercentage(float p) { percentage_ = clampUnit(p / 100.f) * 100.f; }

void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = {clampUnit(m.x), clampUnit(m.y)}; }

void ProgressBar::setBarChangeRate(Vec2 r) { changeRate_ = {clampUnit(r.x), clampUnit(r.y)}; }

Rect ProgressBar::shownUnitRect() const {
  const float p = percentage_ / 100.f;
  // Along each axis the shown length is 1 where the rate is 0 and the percentage where it is 1;
  // the midpoint is the fixed point the bar grows out of.
  const float w = 1.f - changeRate_.x * (1.f - p);
  const float h = 1.f - changeRate_.y * (1.f - p);
  return {midpoint_.x * (1.f - w), midpoint_.y * (1.f - h), w, h};
}

}  // namespace engine
