// Frames drawn by the desktop renderer timed against the floor: the same frame's SDL calls
// issued straight from a recorded list, interleaved frame by frame with ours, so a busy machine
// slows both sides alike. Reports the frame's time as the iteration time (the benchmark uses
// manual time) and the counters `plain_ms`, `ratio` (ours over plain, of the medians) and
// `draws`, `hidden` (items a solid picture in front covers) and `kept` (items shown by copying
// the kept back of the frame).
#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/canvas.h"
#include "render/scene_renderer.h"

namespace engine {
class Node;
}

namespace benchgame {

// The two pictures frames are drawn at: a 1080 x 2340 phone's visible area at one pixel per
// design unit, and the phone's own pixels.
struct FrameSize {
  int w = 0, h = 0;
  [[nodiscard]] std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
inline constexpr FrameSize kFrameSizes[] = {{640, 1386}, {1080, 2340}};

// Each iteration: `step` (untimed by the renderer, for game time to move; may be empty), our
// frame of `scene()` on black, then the same frame's calls replayed.
void timeFramesAgainstPlain(benchmark::State& state, Canvas& canvas, rendering::SceneRenderer& renderer,
                            const std::function<engine::Node&()>& scene,
                            const std::function<void()>& step);

}  // namespace benchgame
