// How many cores this process may run on: its CPU affinity mask (a container or `taskset` may
// give it fewer than the machine has), at least 1. Worker pools size themselves by it.
#pragma once

namespace engine {

[[nodiscard]] unsigned usableCores();

}  // namespace engine
