// Cost of saving one value the way the game does: a write followed by its flush, on a store
// file in a temporary folder. Budget: under 50 us median.
// Cost of the launch backup: a consistent copy of a store as the first launch seeds it (about
// 760 keys) through SQLite's online backup interface. Budget: under 5 ms median.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/first_launch_seed.h"
#include "engine/key_value_store.h"
#include "tools/common/temp_folder.h"

namespace {

using TempStoreFolder = toolscommon::TempFolder;

// A store the size of a seeded game (~740 keys), so the table is not trivially small.
void seed(engine::KeyValueStore& store) {
  store.beginTransaction();
  for (int c = 1; c <= 24; ++c) {
    for (int i = 1; i <= 30; ++i) {
      store.setBool("DressupCoin_" + std::to_string(c) + "_" + std::to_string(i), i <= 5);
    }
  }
  store.commitTransaction();
}

void BM_StoreWriteAndFlush(benchmark::State& state) {
  TempStoreFolder dir;
  auto store = engine::openSqliteStore(dir.file("save.db"));
  seed(*store);
  int coins = 0;
  for (auto _ : state) {
    store->setInt("TotalCoin", ++coins);
    store->flush();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWriteAndFlush)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  TempStoreFolder dir;
  auto store = engine::openSqliteStore(dir.file("save.db"));
  seed(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->getBool("DressupCoin_12_6"));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);

// A store file as the game's first launch seeds it.
std::string firstLaunchStore(const TempStoreFolder& dir) {
  const std::string path = dir.file("saves.sqlite");
  auto store = engine::openSqliteStore(path);
  seedFirstLaunch(*store);
  store->flush();
  return path;
}

void BM_StoreBackup(benchmark::State& state) {
  TempStoreFolder dir;
  const std::string path = firstLaunchStore(dir);
  const std::string copy = dir.file("copy.sqlite");
  std::string why;
  for (auto _ : state) {
    if (!engine::copyStoreFile(path, copy, why)) state.SkipWithError(why.c_str());
  }
  state.counters["keys"] = static_cast<double>(engine::openSqliteStore(copy)->all().size());
}
BENCHMARK(BM_StoreBackup)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The whole open at launch around it: integrity and schema checks, then the rotating backup.
void BM_StoreLaunchOpen(benchmark::State& state) {
  TempStoreFolder dir;
  const std::string path = firstLaunchStore(dir);
  for (auto _ : state) benchmark::DoNotOptimize(engine::openSqliteStore(path));
}
BENCHMARK(BM_StoreLaunchOpen)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
