// A store file is outside input (a disk fault, a restored backup, another program's file): any
// bytes must open as a store the run can read and write, whether the file is taken as ours,
// moved aside as foreign, or left alone with the values read into memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/debug_log.h"
#include "engine/json_text.h"
#include "engine/key_value_store.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folder = fuzz::scratch();
  folder.clear();
  const std::string path =
      folder.write("save.db", std::string_view(reinterpret_cast<const char*>(data), data ? size : 0));
  {
    auto store = engine::openSqliteStore(path);
    fuzz::check(store != nullptr);
    nlohmann::json listed = nlohmann::json::object();
    for (const auto& v : store->all()) {
      // Every listed value reads without failing, whatever its text, and lists as JSON.
      (void)store->getInt(v.key);
      (void)store->getBool(v.key);
      (void)store->getFloat(v.key);
      listed[v.key] = store->getString(v.key);
    }
    (void)engine::jsonLine(listed);
    store->setInt("TotalCoin", 1250);
    store->flush();
    fuzz::check(store->getInt("TotalCoin") == 1250);
  }
  // What was written is there on the next open, unless the file was left alone.
  (void)engine::openSqliteStore(path)->getInt("TotalCoin");
  engine::clearDebugLog();
  return 0;
}
