// What the benchmark's process holds in memory.
#pragma once

namespace benchgame {

// Resident memory of this process in MB, from /proc/self/status; 0 where it cannot be read.
[[nodiscard]] double residentMegabytes();

}  // namespace benchgame
