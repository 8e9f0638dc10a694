/*
 * Times two drawings of each frame on one canvas: the renderer's own, and a bare replay of the SDL
 * calls it made. Both start with a clear and end with a flush, each iteration adds one sample to
 * either list, and the medians of the lists become counters.
 */
#include "bench/support/frame_timing.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchgame {
namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  // Only the middle element needs its sorted place; an even count takes the upper of the two
  // middle values, so 1, 2, 3, 4 gives 3.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

void timeFramesAgainstPlain(benchmark::State& state, Canvas& canvas, rendering::SceneRenderer& renderer,
                            const std::function<engine::Node&()>& scene,
                            const std::function<void()>& step) {
  std::vector<rendering::RecordedCall> calls;
  std::vector<double> ours, plain;
  for (auto _ : state) {
    if (step) step();
    const auto t0 = Clock::now();
    canvas.clear();
    renderer.render(scene());
    canvas.flush();
    ours.push_back(millisSince(t0));
    state.SetIterationTime(ours.back() / 1000.0);

    // The same frame again, its SDL calls recorded, then issued straight from the list.
    calls.clear();
    // The recorder is attached only for this untimed pass, so the cost of recording falls into
    // neither sample.
    renderer.setRecorder(&calls);
    renderer.render(scene());
    renderer.setRecorder(nullptr);
    const auto t1 = Clock::now();
    canvas.clear();
    rendering::replayCalls(canvas.renderer, calls);
    canvas.flush();
    plain.push_back(millisSince(t1));
  }
  const double a = median(ours);
  const double b = median(plain);
  state.counters["plain_ms"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0.0;
  state.counters["draws"] = renderer.stats().draws;
  state.counters["hidden"] = renderer.stats().hidden;
  state.counters["kept"] = renderer.stats().kept;
}

}  // namespace benchgame
