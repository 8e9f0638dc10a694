// Worker pools size themselves by the cores the process may use, not by the machine's.
#include <gtest/gtest.h>
#include <sched.h>

#include "engine/cpu_cores.h"

TEST(ServiceCores, UsableCoresFollowTheAffinityMask) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(engine::usableCores(), static_cast<unsigned>(CPU_COUNT(&saved)));

  // Pinned to one of its cores, as `taskset -c N` starts a process.
  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(engine::usableCores(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}
