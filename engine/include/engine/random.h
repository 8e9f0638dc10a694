// The one seeded pseudo-random generator of the whole process.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  void seed(std::uint64_t s);
  [[nodiscard]] std::uint64_t seedValue() const { return seed_; }
  // Uniform integer in the closed range [a, b] (a > b swaps them).
  int uniform(int a, int b);
  // Uniform real in [a, b).
  float uniformReal(float a, float b);

 private:
  std::uint64_t seed_ = 1;
  std::mt19937_64 engine_{1};
};

Random& rng();

}  // namespace engine
