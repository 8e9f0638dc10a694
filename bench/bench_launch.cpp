// Launch cost up to the first frame of the entry loading screen: the first launch on an empty
// store (seeding included) and a later launch, on the memory store and on SQLite in a temporary
// folder. Budgets: BM_FirstLaunchSqlite median under 20 ms, BM_LaterLaunchSqlite under 5 ms.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ads/ad_globals.h"
#include "app/game_application.h"
#include "app/game_globals.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "tools/common/temp_folder.h"

namespace {

using toolscommon::TempFolder;

void prepareProcess() {
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  registerGameGlobals();
  registerAdGlobals();
  engine::resetProcessState();
  engine::services().resetToHeadless();
  // The first screen reads its pictures' sizes and its font as on the phone.
  engine::services().assets().setRoot(WARDROBE_ASSET_DIR);
  engine::Director::getInstance().setFrameSize({1080.f, 2340.f});
}

// One launch, up to the first frame of the entry loading screen.
void launchOnce(benchmark::State& state) {
  GameApplication app;
  app.applicationDidFinishLaunching();
  engine::Director::getInstance().stepFrame();
  const engine::Scene* first = engine::Director::getInstance().getRunningScene();
  benchmark::DoNotOptimize(first);
  if (!first || first->className() != "Acc_LodingScreen") {
    state.SkipWithError("the first scene is not the entry loading screen");
  }
}

void BM_FirstLaunchMemoryStore(benchmark::State& state) {
  prepareProcess();
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    engine::services().setStore(engine::makeMemoryStore());
    state.ResumeTiming();
    launchOnce(state);
  }
}

void BM_FirstLaunchSqlite(benchmark::State& state) {
  prepareProcess();
  TempFolder folder;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    engine::services().setStore(engine::makeMemoryStore());  // closes the last file untimed
    const std::string path = folder.path() + "/store" + std::to_string(n++) + ".sqlite";
    state.ResumeTiming();
    // Opening the store on the device is part of a first launch.
    engine::services().setStore(engine::openSqliteStore(path));
    launchOnce(state);
  }
}

void BM_LaterLaunchMemoryStore(benchmark::State& state) {
  prepareProcess();
  engine::services().setStore(engine::makeMemoryStore());
  launchOnce(state);
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    state.ResumeTiming();
    launchOnce(state);
  }
}

void BM_LaterLaunchSqlite(benchmark::State& state) {
  prepareProcess();
  TempFolder folder;
  const std::string path = folder.path() + "/store.sqlite";
  engine::services().setStore(engine::openSqliteStore(path));
  launchOnce(state);
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    state.ResumeTiming();
    launchOnce(state);
  }
  engine::services().resetToHeadless();
}

}  // namespace

BENCHMARK(BM_FirstLaunchMemoryStore)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstLaunchSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LaterLaunchMemoryStore)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LaterLaunchSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
