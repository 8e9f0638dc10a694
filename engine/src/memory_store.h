// The memory store, seeded: how a run goes on without writing a store file it must leave alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/key_value_store.h"

namespace engine {

// A memory store holding `values` as they were listed, text and type unchanged.
[[nodiscard]] std::unique_ptr<KeyValueStore> makeMemoryStore(std::vector<StoredValue> values);

}  // namespace engine
