// The real play screen's busiest frame (battle mode, a strip rolling, three bursts running, the
// ring turning, the timer ticking) at 640 x 1386 and at the phone's 1080 x 2340:
//   BM_PlayScreenBusiestFrameDrawn/WxH  drawn by the desktop renderer, SDL's software back end
//                                   (budget: median under 8 ms), timed against the same SDL
//                                   calls issued from a list (counters plain_ms, ratio)
//   BM_PlayScreenEngineShare        the engine's part of such a frame: the update and the
//                                   draw-list walk (budget: median under 0.3 ms)
// Run with scripts/bench; budgets: bench/budgets.tsv.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/play_screen_scene.h"
#include "bench/support/frame_timing.h"
#include "render/scene_renderer.h"
#include "engine/action.h"
#include "engine/draw_list.h"

namespace {

// Frames measured before the busiest moment is set up again (the bursts and the roll are
// still running after them).
constexpr int kFramesPerSetUp = 12;

void BM_PlayScreenBusiestFrameDrawn(benchmark::State& state, benchgame::FrameSize size) {
  auto session = playbench::launchGame();
  playbench::busiestFrame(*session);
  benchgame::Canvas canvas(size.w, size.h);
  rendering::SceneRenderer r(canvas.renderer);
  r.setOutputSurface(canvas.surface);
  engine::Scene& scene = *engine::Director::getInstance().getRunningScene();
  r.render(scene);  // decodes and scales the images once
  r.textures().finishBackgroundWork();
  benchgame::timeFramesAgainstPlain(
      state, canvas, r, [&]() -> engine::Node& { return scene; }, {});
}
BENCHMARK_CAPTURE(BM_PlayScreenBusiestFrameDrawn, 640x1386, benchgame::kFrameSizes[0])
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK_CAPTURE(BM_PlayScreenBusiestFrameDrawn, 1080x2340, benchgame::kFrameSizes[1])
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

void BM_PlayScreenEngineShare(benchmark::State& state) {
  auto session = playbench::launchGame();
  auto& director = engine::Director::getInstance();
  std::vector<engine::DrawItem> items;
  int frames = kFramesPerSetUp;
  for (auto _ : state) {
    if (frames == kFramesPerSetUp) {
      state.PauseTiming();
      playbench::busiestFrame(*session);
      frames = 0;
      state.ResumeTiming();
    }
    director.stepFrame();
    engine::collectDrawList(*director.getRunningScene(), items);
    benchmark::DoNotOptimize(items.data());
    ++frames;
  }
  state.counters["draw_items"] = static_cast<double>(items.size());
  state.counters["actions"] = static_cast<double>(director.getActionManager().total());
}
BENCHMARK(BM_PlayScreenEngineShare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
