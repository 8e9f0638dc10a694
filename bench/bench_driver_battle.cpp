// The headless driver playing whole battles from launch, by taps, in this process on one core:
// the scenarios of scenarios/ with a fresh store each time. Counter "frames": the game
// frames of one run (1/60 s each).
//   BM_DriverBattleTimeUp  launch, menus, matchmaking, the whole 120 s countdown, take-time
//                          (budget: median under 3 s)
//   BM_DriverBattleWon     launch, menus, matchmaking, a submit at 50 s left, the reveal, the
//                          bonus box and the loading screen back to the level screen
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/director.h"
#include "script/headless_session.h"
#include "script/script_runner.h"
#include "scenarios/scenario_script.h"

namespace {

void playScenarios(benchmark::State& state, std::initializer_list<std::string> names) {
  const std::string script = scenarios::scenarioScript(WARDROBE_SOURCE_DIR, names);
  std::uint64_t frames = 0;
  for (auto _ : state) {
    SessionOptions options;
    options.assetDir = WARDROBE_ASSET_DIR;
    HeadlessSession session(options);
    session.launch();
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(session, out, err);
    std::istringstream in(script);
    if (runner.run(in) != 0) {
      state.SkipWithError(("the scenario stopped: " + err.str()).c_str());
      break;
    }
    frames = engine::Director::getInstance().frameCount();
  }
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_DriverBattleTimeUp(benchmark::State& state) {
  playScenarios(state, {"to_level_screen", "battle_dress", "battle_time_up"});
}

void BM_DriverBattleWon(benchmark::State& state) {
  playScenarios(state, {"to_level_screen", "battle_dress", "battle_win"});
}

}  // namespace

BENCHMARK(BM_DriverBattleTimeUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverBattleWon)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
