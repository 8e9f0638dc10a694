// The real play screen's busiest frame (battle mode, a strip rolling, three bursts running, the
// ring turning, the timer ticking) at 640 x 1386:
//   BM_PlayScreenBusiestFrameDrawn  drawn by the desktop renderer, SDL's software back end
//                                   (budget: median under 8 ms)
//   BM_PlayScreenEngineShare        the engine's part of such a frame: the update and the
//                                   draw-list walk (budget: median under 0.3 ms)
// Run with scripts/bench; budgets: bench/budgets.tsv.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/play_screen_scene.h"
#include "render/scene_renderer.h"
#include "engine/action.h"
#include "engine/draw_list.h"

namespace {

constexpr int kOutW = 640;
constexpr int kOutH = 1386;
// Frames measured before the busiest moment is set up again (the bursts and the roll are
// still running after them).
constexpr int kFramesPerSetUp = 12;

void BM_PlayScreenBusiestFrameDrawn(benchmark::State& state) {
  auto session = playbench::launchGame();
  playbench::busiestFrame(*session);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    rendering::SceneRenderer r(renderer);
    engine::Scene& scene = *engine::Director::getInstance().getRunningScene();
    r.render(scene);  // decodes and scales the images once
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      r.render(scene);
      SDL_RenderFlush(renderer);
    }
    state.counters["draws"] = r.stats().draws;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlayScreenBusiestFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
