// A launch as a new process does it, up to the first frame of the entry loading screen: fresh
// services, the asset catalog pointed at the generated content and read afresh, the store
// opened from its SQLite file, the application object's launch, one frame.
//   BM_FirstLaunch   on a store file that does not exist yet (the first launch seeds it)
//   BM_LaterLaunch   on the store file an earlier launch left
// Budgets: bench/budgets.tsv; what they hold and why: bench/README.md.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/game_session.h"
#include "engine/layer.h"
#include "tools/common/temp_folder.h"

namespace {

// The entry loading screen, first at every launch.
constexpr const char* kFirstScreen = "Acc_LodingScreen";

// The launch's first screen must be the entry loading screen showing the content's images, or
// the benchmark timed something else.
void checkFirstScreen(benchmark::State& state, benchgame::Launch& launch) {
  if (launch.scene().className() != kFirstScreen) {
    state.SkipWithError(("the first screen is " + launch.scene().className() + ", not " +
                         kFirstScreen).c_str());
  } else if (benchgame::shownImages(launch.scene()) == 0) {
    state.SkipWithError(("the first screen (" + launch.scene().className() +
                         ") shows no image of the content").c_str());
  }
}

void BM_FirstLaunch(benchmark::State& state) {
  if (!benchgame::requireContent(state)) return;
  toolscommon::TempFolder folder("wardrobe-bench-launch");
  int n = 0;
  for (auto _ : state) {
    const std::string path = folder.file("store" + std::to_string(n++) + ".sqlite");
    auto launch = std::make_unique<benchgame::Launch>(path);
    state.PauseTiming();
    checkFirstScreen(state, *launch);
    launch.reset();  // ends the process state, untimed
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond);

void BM_LaterLaunch(benchmark::State& state) {
  if (!benchgame::requireContent(state)) return;
  toolscommon::TempFolder folder("wardrobe-bench-launch");
  const std::string path = folder.file("store.sqlite");
  std::make_unique<benchgame::Launch>(path).reset();  // the first launch, seeding the file
  for (auto _ : state) {
    auto launch = std::make_unique<benchgame::Launch>(path);
    state.PauseTiming();
    checkFirstScreen(state, *launch);
    launch.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaterLaunch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
