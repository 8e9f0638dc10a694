// The busiest frame of the battle reveal drawn by the desktop renderer's software back end at
// 640 x 1386 (a 1080 x 2340 phone's visible area at one pixel per design unit) and at the
// phone's own 1080 x 2340: both girls, the spotlight on, both bars and numbers counting, with
// the announcement's confetti and stars running over it as well.
//   BM_RenderRevealBusiestFrame/WxH   one frame, timed against the same SDL calls issued from a
//                                     list (counters plain_ms, ratio)
// Run with scripts/bench; budgets: bench/budgets.tsv.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "bench/reveal_scene.h"
#include "bench/support/frame_timing.h"
#include "render/scene_renderer.h"

namespace {

void BM_RenderRevealBusiestFrame(benchmark::State& state, benchgame::FrameSize size) {
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  HeadlessSession session({});
  session.launch();
  WinningClass* results = revealbench::busiestFrame(session);
  if (results == nullptr) {
    state.SkipWithError("no won battle to reveal");
    return;
  }

  benchgame::Canvas canvas(size.w, size.h);
  rendering::SceneRenderer renderer(canvas.renderer);
  renderer.setOutputSurface(canvas.surface);
  renderer.render(*results);  // images decoded and pre-scaled once
  renderer.textures().finishBackgroundWork();
  benchgame::timeFramesAgainstPlain(
      state, canvas, renderer, [&]() -> engine::Node& { return *results; }, {});
  state.counters["particles"] = static_cast<double>(revealbench::effectParticles(*results));
}
BENCHMARK_CAPTURE(BM_RenderRevealBusiestFrame, 640x1386, benchgame::kFrameSizes[0])
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK_CAPTURE(BM_RenderRevealBusiestFrame, 1080x2340, benchgame::kFrameSizes[1])
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
