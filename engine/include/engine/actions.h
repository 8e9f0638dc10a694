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

[[nodiscard]] ActionPtr wait(double seconds);
[[nodiscard]] ActionPtr moveTo(double seconds, Vec2 to);
[[nodiscard]] ActionPtr moveBy(double seconds, Vec2 by);
[[nodiscard]] ActionPtr scaleTo(double seconds, float s);
[[nodiscard]] ActionPtr scaleTo(double seconds, float sx, float sy);
[[nodiscard]] ActionPtr scaleBy(double seconds, float s);
[[nodiscard]] ActionPtr scaleBy(double seconds, float sx, float sy);
[[nodiscard]] ActionPtr rotateTo(double seconds, float degrees);
[[nodiscard]] ActionPtr rotateBy(double seconds, float degrees);
[[nodiscard]] ActionPtr fadeTo(double seconds, std::uint8_t opacity);
[[nodiscard]] ActionPtr fadeIn(double seconds);
[[nodiscard]] ActionPtr fadeOut(double seconds);
[[nodiscard]] ActionPtr tintTo(double seconds, Color3B to);
// Jumps along parabolas: `jumps` hops of `height` while moving to or by a point.
[[nodiscard]] ActionPtr jumpTo(double seconds, Vec2 to, float height, int jumps);
[[nodiscard]] ActionPtr jumpBy(double seconds, Vec2 by, float height, int jumps);
// For a ProgressBar target: percentage from its current (or `from`) value to `to`.
[[nodiscard]] ActionPtr progressTo(double seconds, float toPercent);
[[nodiscard]] ActionPtr progressFromTo(double seconds, float fromPercent, float toPercent);

// A flip-book on a Sprite target: each frame shows for `delayPerFrame` seconds.
struct Animation {
  std::vector<std::string> frames;
  double delayPerFrame = 0.1;
  bool restoreOriginalFrame = false;
};
[[nodiscard]] ActionPtr animate(Animation animation);

[[nodiscard]] ActionPtr show();
[[nodiscard]] ActionPtr hide();
[[nodiscard]] ActionPtr removeSelf();
[[nodiscard]] ActionPtr callFunc(std::function<void()> fn);

[[nodiscard]] ActionPtr sequence(std::vector<ActionPtr> steps);
[[nodiscard]] ActionPtr spawn(std::vector<ActionPtr> parts);
[[nodiscard]] ActionPtr repeat(ActionPtr action, unsigned times);
[[nodiscard]] ActionPtr repeatForever(ActionPtr action);

// A finite action eased by a curve (engine/easing.h); `period` is for the elastic curves.
[[nodiscard]] ActionPtr ease(ActionPtr inner, EaseCurve curve, float period = 0.3f);

}  // namespace engine::act
