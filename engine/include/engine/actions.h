// The action library the screens compose: factories returning ready-to-run actions.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/easing.h"
#include "engine/geometry.h"

namespace engine::act {

ActionPtr wait(double seconds);
ActionPtr moveTo(double seconds, Vec2 to);
ActionPtr moveBy(double seconds, Vec2 by);
ActionPtr scaleTo(double seconds, float s);
ActionPtr scaleTo(double seconds, float sx, float sy);
ActionPtr scaleBy(double seconds, float s);
ActionPtr scaleBy(double seconds, float sx, float sy);
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr fadeTo(double seconds, std::uint8_t opacity);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr tintTo(double seconds, Color3B to);
// Jumps along parabolas: `jumps` hops of `height` while moving to or by a point.
ActionPtr jumpTo(double seconds, Vec2 to, float height, int jumps);
ActionPtr jumpBy(double seconds, Vec2 by, float height, int jumps);
// For a ProgressBar target: percentage from its current (or `from`) value to `to`.
ActionPtr progressTo(double seconds, float toPercent);
ActionPtr progressFromTo(double seconds, float fromPercent, float toPercent);

// A flip-book on a Sprite target: each frame shows for `delayPerFrame` seconds.
struct Animation {
  std::vector<std::string> frames;
  double delayPerFrame = 0.1;
  bool restoreOriginalFrame = false;
};
ActionPtr animate(Animation animation);

ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();
ActionPtr callFunc(std::function<void()> fn);

ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);

// Eased wrappers around a finite action.
ActionPtr ease(ActionPtr inner, EaseCurve curve, float period = 0.3f);
inline ActionPtr easeBackIn(ActionPtr a) { return ease(std::move(a), EaseCurve::BackIn); }
inline ActionPtr easeBackOut(ActionPtr a) { return ease(std::move(a), EaseCurve::BackOut); }
inline ActionPtr easeBackInOut(ActionPtr a) { return ease(std::move(a), EaseCurve::BackInOut); }
inline ActionPtr easeElasticIn(ActionPtr a, float period = 0.3f) {
  return ease(std::move(a), EaseCurve::ElasticIn, period);
}
inline ActionPtr easeElasticOut(ActionPtr a, float period = 0.3f) {
  return ease(std::move(a), EaseCurve::ElasticOut, period);
}
inline ActionPtr easeElasticInOut(ActionPtr a, float period = 0.3f) {
  return ease(std::move(a), EaseCurve::ElasticInOut, period);
}
inline ActionPtr easeExponentialIn(ActionPtr a) { return ease(std::move(a), EaseCurve::ExpoIn); }
inline ActionPtr easeExponentialOut(ActionPtr a) { return ease(std::move(a), EaseCurve::ExpoOut); }

}  // namespace engine::act
