// The play screen's 27 particle systems: one per category (1 to 24) and three spare ones that
// add to the bursts of a few categories. Built stopped in the back layer; a burst restarts a
// system from its beginning.
#pragma once

#include <array>
#include <string>

#include "app/scale_factors.h"
#include "engine/geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

struct ParticleRow {
  int number = 0;
  std::string file;
  engine::Vec2 position;  // design units, times (SX, SY)
  float scale = 1.f;
};

// The 27 rows, by number.
[[nodiscard]] const std::array<ParticleRow, 27>& playParticleRows();

// The extra burst that goes with a category's own (number -1: none), and where that system is
// moved first when `move` is set (design units, times (SX, SY)).
struct ExtraBurst {
  int number = -1;
  bool move = false;
  engine::Vec2 moveTo;
};
[[nodiscard]] ExtraBurst extraBurstFor(int category);

class PlayParticles {
 public:
  static constexpr int kCount = 27;
  // Drawn over every other node of the screen, except the backdrop's own glitter (number 12),
  // which stays behind the character.
  static constexpr float kDrawPriority = 2.f;

  // Builds every system, stopped, into the back layer at z-order 10.
  void build(engine::Node& backLayer, const ScaleFactors& f);
  // The bursts of an item put on in `category`: its own system and its extra one.
  void burstFor(int category);
  void burst(int number);
  [[nodiscard]] engine::ParticleSystem* system(int number) const;

 private:
  std::array<engine::ParticleSystem*, kCount> systems_{};
  ScaleFactors f_;
};
