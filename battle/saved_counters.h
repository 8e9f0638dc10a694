// Writes the counters the battle rules changed: each to its global and its saved key together.
#pragma once

#include <span>

#include "battle/battle_rules.h"

// A key with a global of the same name sets the global; a saved write also goes to the store
// through NativeBridge (which flushes). Keys without a global ("GameStartNewDay") are store-only.
void applyCounterWrites(std::span<const CounterWrite> writes);

// The streak counters and the record as they stand: globals, and "GameStartNewDay" from the store.
[[nodiscard]] StreakCounters currentStreakCounters();
[[nodiscard]] PlayerRecord currentPlayerRecord();
