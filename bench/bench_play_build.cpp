// Building the play screen in battle mode, from its factory to its first frame, headless, with
// the image sizes already known (a screen was built before). Budget: median under 10 ms.
// Run in Release: bench_play_build --benchmark_repetitions=N.
#include <benchmark/benchmark.h>

#include "bench/play_screen_scene.h"

namespace {

void BM_PlayScreenBuildBattle(benchmark::State& state) {
  auto session = playbench::launchGame();
  playbench::openBattle();  // warms the image sizes and the fonts
  auto& director = engine::Director::getInstance();
  for (auto _ : state) {
    Playsingal = false;
    director.replaceScene(createScreen("PlayArea"));
    director.stepFrame();
    benchmark::DoNotOptimize(director.getRunningScene());
  }
}
BENCHMARK(BM_PlayScreenBuildBattle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
