// Looks the scenarios dress the girl in before a battle, for the tests and the benchmarks.
#pragma once

namespace scenarios {

// Twenty dressed categories (the backdrop counts too): a battle won right after launch.
void wearFullLook();
// A play screen submitted untouched: only the backdrop counts, and the battle is lost.
void wearNothing();

}  // namespace scenarios
