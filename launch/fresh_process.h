// The state a launch starts from, the same for the window game, the driver and the tests that
// launch: every global registered (so a reset restores their first values), the process state
// reset, and the one random generator seeded.
#pragma once

#include <cstdint>

void startFreshProcess(std::uint64_t seed);
