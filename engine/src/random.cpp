#include "engine/random.h"

#include <cstdint>
#include <utility>

namespace engine {

void Random::seed(std::uint64_t s) {
  seed_ = s;
  engine_.seed(s);
}

// Rejection sampling over the raw 64-bit draws: the same sequence of ints on every standard
// library, and no value favoured when the range does not divide 2^64.
int Random::uniform(int a, int b) {
  if (a > b) std::swap(a, b);
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;  // <= 2^32
  // The largest multiple of `span` that fits in 2^64 draws, minus one.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
  std::uint64_t x = engine_();
  while (x > limit) x = engine_();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(x % span));
}

float Random::uniformReal(float a, float b) {
  // 24 bits: every step of the float mantissa in [0, 1) is equally likely.
  const float u = static_cast<float>(engine_() >> 40) * (1.f / 16777216.f);
  const float r = a + (b - a) * u;
  // Rounding can land on b itself; the range is half-open.
  if (a < b && r >= b) return a;
  return r;
}

Random& rng() {
  static Random generator;
  return generator;
}

}  // namespace engine
