// Cost of saving one value the way the game does: a write followed by its flush, on a store
// file in a temporary folder. Budget: under 50 us median.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
