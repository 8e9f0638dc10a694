// Building the matchmaking and results screens, from the factory to their first frame, on a
// headless launch of the game with its real content (image sizes cached by a first build):
//   BM_BuildMatchmaking           Battle_Connecting               (budget: median under 10 ms)
//   BM_BuildResultsSinglePlayer   WinningClass with the bonus box (budget: median under 10 ms)
//   BM_BuildResultsBattle         WinningClass deciding a battle, with both girls
//                                                                 (budget: median under 10 ms)
// The store is the memory store, so the saved counters the battle writes cost no disk flush.
// Run with scripts/bench; budgets: bench/budgets.tsv.
#include <stdlib.h>

#include <string>

#include <benchmark/benchmark.h>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/services.h"
#include "scenarios/looks.h"
#include "script/headless_session.h"

namespace {

void buildScreen(benchmark::State& state, const std::string& name, bool singlePlayer) {
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  HeadlessSession session({});
  session.launch();
  engine::services().setStore(engine::makeMemoryStore());
  auto& director = engine::Director::getInstance();
  const auto buildOnce = [&] {
    Playsingal = singlePlayer;
    scenarios::wearFullLook();
    director.replaceScene(createScreen(name));
    director.stepFrame();
  };
  buildOnce();  // image sizes read once, as on a phone after the first visit
  if (director.getRunningScene()->className() != name) state.SkipWithError("screen not built");
  for (auto _ : state) {
    buildOnce();
    benchmark::DoNotOptimize(director.getRunningScene());
  }
}

void BM_BuildMatchmaking(benchmark::State& state) {
  buildScreen(state, "Battle_Connecting", false);
}
void BM_BuildResultsSinglePlayer(benchmark::State& state) {
  buildScreen(state, "WinningClass", true);
}
void BM_BuildResultsBattle(benchmark::State& state) { buildScreen(state, "WinningClass", false); }

BENCHMARK(BM_BuildMatchmaking)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BuildResultsSinglePlayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BuildResultsBattle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
