#include "engine/cpu_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace engine {

unsigned usableCores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The web build runs on the page's one thread.
  return 1;
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace engine
