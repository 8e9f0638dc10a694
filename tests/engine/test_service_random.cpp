/*
 * Checks the engine's random numbers: closed integer ranges, half-open float ranges, and sequences
 * that repeat after the same seed. Every test but the full-range one seeds first, so its draws are
 * the same on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/random.h"

namespace {

TEST(RandomGenerator, UniformStaysInTheClosedRangeAndReachesBothEnds) {
  struct Case {
    int a, b;
  };
  // Includes a single value, bounds given in reverse, and ranges touching both ends of int, where
  // careless arithmetic would overflow.
  const std::vector<Case> cases = {{1, 6}, {0, 61}, {-5, 5}, {7, 7}, {10, 1}, {INT_MIN, INT_MIN + 2},
                                   {INT_MAX - 2, INT_MAX}};
  engine::Random r;
  r.seed(99);
  for (const auto& c : cases) {
    const int lo = std::min(c.a, c.b);
    const int hi = std::max(c.a, c.b);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.uniform(c.a, c.b);
      ASSERT_GE(v, lo) << c.a << ".." << c.b;
      ASSERT_LE(v, hi) << c.a << ".." << c.b;
      seen.insert(v);
    }
    // Counting distinct values covers both ends at once: 0..61 must show all 62 values within 2000
    // draws.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1)) << c.a << ".." << c.b;
  }
}

TEST(RandomGenerator, TheFullIntRangeIsAllowed) {
  engine::Random r;
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // This range holds 2^32 values, a count that wraps to 0 in 32 bits.
    const int v = r.uniform(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomGenerator, ASeedReplaysTheSameSequenceOnEveryLibrary) {
  engine::Random r;
  r.seed(1);
  std::vector<int> first;
  for (int i = 0; i < 12; ++i) first.push_back(r.uniform(1, 6));
  // Pinned: a change here changes every seeded replay of the game.
  EXPECT_EQ(first, (std::vector<int>{3, 1, 1, 1, 1, 4, 3, 4, 3, 5, 3, 6}));
  r.seed(1);
  std::vector<int> again;
  for (int i = 0; i < 12; ++i) again.push_back(r.uniform(1, 6));
  EXPECT_EQ(first, again);
  EXPECT_EQ(r.seedValue(), 1u);
}

TEST(RandomGenerator, UniformRealIsHalfOpen) {
  engine::Random r;
  r.seed(5);
  float lowest = 1.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.uniformReal(0.f, 1.f);
    ASSERT_GE(v, 0.f);
    ASSERT_LT(v, 1.f);
    lowest = std::min(lowest, v);
    const float w = r.uniformReal(-3.f, -2.f);
    ASSERT_GE(w, -3.f);
    ASSERT_LT(w, -2.f);
  }
  // About 20 of the 20,000 draws should fall below 0.001.
  EXPECT_LT(lowest, 0.001f);
  // An empty range gives back its bound, the one case where the upper end is returned.
  EXPECT_EQ(r.uniformReal(4.f, 4.f), 4.f);
}

TEST(RandomGenerator, TheProcessHasOneGenerator) {
  engine::rng().seed(3);
  const int a = engine::rng().uniform(0, 1000000);
  engine::rng().seed(3);
  EXPECT_EQ(engine::rng().uniform(0, 1000000), a);
  EXPECT_EQ(&engine::rng(), &engine::rng());
}

}  // namespace
