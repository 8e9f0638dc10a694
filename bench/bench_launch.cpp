// Launch cost: the first launch on an empty store (seeding included) and a later launch up to
// the first scene, on the memory store and on SQLite in a temporary folder.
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
  engine::Director::getInstance().setFrameSize({1080.f, 2340.f});
}

// One launch, up to the first scene running.
void launchOnce() {
  GameApplication app;
  app.applicationDidFinishLaunching();
  engine::Director::getInstance().stepFrame();
  benchmark::DoNotOptimize(engine::Director::getInstance().getRunningScene());
}

void BM_FirstLaunchMemoryStore(benchmark::State& state) {
  prepareProcess();
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    engine::services().setStore(engine::makeMemoryStore());
    state.ResumeTiming();
    launchOnce();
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
    launchOnce();
  }
}

void BM_LaterLaunchMemoryStore(benchmark::State& state) {
  prepareProcess();
  engine::services().setStore(engine::makeMemoryStore());
  launchOnce();
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    state.ResumeTiming();
    launchOnce();
  }
}

void BM_LaterLaunchSqlite(benchmark::State& state) {
  prepareProcess();
  TempFolder folder;
  const std::string path = folder.path() + "/store.sqlite";
  engine::services().setStore(engine::openSqliteStore(path));
  launchOnce();
  for (auto _ : state) {
    state.PauseTiming();
    engine::resetProcessState();
    state.ResumeTiming();
    launchOnce();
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
