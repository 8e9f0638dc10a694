// The press of an image button: it scales down and back (one or more timed scale steps on the
// button itself), then its action runs. Screens pass their own steps; the usual press is
// 0.9 of the button's scale over 0.1 s and back over 0.1 s.
#pragma once

#include <functional>
#include <vector>

namespace engine {
class Node;
}

struct PressStep {
  float scaleX = 1.f;
  float scaleY = 1.f;
  double seconds = 0.1;
};

// Scale to `factor` x the button's scale over `seconds`, then back to its scale over `seconds`.
[[nodiscard]] std::vector<PressStep> squeezeAndBack(const engine::Node& button, float factor = 0.9f,
                                                    double seconds = 0.1);

// Runs the steps on the button, then `then` (which may replace the scene or remove the button).
void pressButton(engine::Node& button, const std::vector<PressStep>& steps,
                 std::function<void()> then);
