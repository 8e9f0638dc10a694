/*
 * Builds scale steps for a button press and plays them as one action sequence, with the callback
 * as the last link.
 */
#include "app/button_press.h"

#include "engine/actions.h"
#include "engine/node.h"

std::vector<PressStep> squeezeAndBack(const engine::Node& button, float factor, double seconds) {
  const float sx = button.getScaleX();
  const float sy = button.getScaleY();
  // The steps are absolute: a button at scale 0.5 with factor 0.9 goes to 0.45, then back to 0.5.
  return {{sx * factor, sy * factor, seconds}, {sx, sy, seconds}};
}

void pressButton(engine::Node& button, const std::vector<PressStep>& steps,
                 std::function<void()> then) {
  std::vector<engine::ActionPtr> chain;
  chain.reserve(steps.size() + 1);
  for (const PressStep& s : steps) chain.push_back(engine::act::scaleTo(s.seconds, s.scaleX, s.scaleY));
  if (then) chain.push_back(engine::act::callFunc(std::move(then)));
  button.runAction(engine::act::sequence(std::move(chain)));
}
