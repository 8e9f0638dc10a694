// How many cores this process may run on: its CPU affinity mask (a container or `taskset` may
// give it fewer than the machine has), at least 1. Worker pools size themselves by it.
#pragma once

namespace engine {

// Whether the process can start threads of its own: a WebAssembly build without shared memory
// has only the page's one thread, and worker pools then do their work on the caller's.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

[[nodiscard]] unsigned usableCores();

}  // namespace engine
