// What the benchmark's process holds in memory.
#pragma once

#include <string>
#include <vector>

namespace benchgame {

// Resident memory of this process in MB, from /proc/self/status; 0 where it cannot be read.
[[nodiscard]] double residentMegabytes();

// Runs `argv` (a program path first) to its end, with `extraEnv` ("NAME=VALUE") before the
// process's environment and its output into `outPath` (errors into `outPath`.err): its peak
// resident memory in MB, negative when it could not start or failed.
[[nodiscard]] double childPeakMegabytes(std::vector<std::string> argv,
                                        const std::vector<std::string>& extraEnv,
                                        const std::string& outPath);

}  // namespace benchgame
