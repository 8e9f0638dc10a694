// Cost of saving one value the way the game does: a write followed by its flush, on a store
// file in a temporary folder; and the launch backup, a consistent copy of a store as the first
// launch seeds it (about 760 keys) through SQLite's online backup interface, alone and within
// the whole open at launch; and a save import far larger than any save. Budgets: bench/budgets.tsv (why: bench/README.md).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/first_launch_seed.h"
#include "engine/key_value_store.h"
#include "engine/save_json.h"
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
BENCHMARK(BM_StoreWriteAndFlush)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_StoreBackup)->Unit(benchmark::kMillisecond);

// The whole open at launch around it: integrity and schema checks, then the rotating backup.
void BM_StoreLaunchOpen(benchmark::State& state) {
  TempStoreFolder dir;
  const std::string path = firstLaunchStore(dir);
  for (auto _ : state) benchmark::DoNotOptimize(engine::openSqliteStore(path));
}
BENCHMARK(BM_StoreLaunchOpen)->Unit(benchmark::kMillisecond);

// A save import of 200,000 keys, far past any real save: the file's text checked and read, then
// the whole content of a seeded store replaced with it in one transaction.
void BM_ImportSave200k(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < 200000; ++i) {
    if (i > 0) text += ",";
    text += "\"DressupCoin_" + std::to_string(i) + "\": {\"type\": \"bool\", \"value\": true}";
  }
  text += "}";
  TempStoreFolder dir;
  const std::string path = firstLaunchStore(dir);
  for (auto _ : state) {
    auto read = engine::readSaveJson(text);
    if (const auto* why = std::get_if<std::string>(&read)) {
      state.SkipWithError(why->c_str());
      break;
    }
    auto store = engine::openSqliteStore(path);
    engine::replaceSave(*store, std::get<std::vector<engine::StoredValue>>(read));
  }
  state.counters["keys"] = static_cast<double>(engine::openSqliteStore(path)->all().size());
}
BENCHMARK(BM_ImportSave200k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
