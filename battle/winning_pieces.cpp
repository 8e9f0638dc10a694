/*
 * Small helpers for the results screen: particle systems added in a stopped state, and numbers
 * padded to two digits.
 */
#include "battle/winning_pieces.h"

#include <cstdio>

#include "engine/node.h"
#include "engine/particle_system.h"

engine::ParticleSystem* addStoppedParticles(engine::Node& parent, const std::string& file,
                                            engine::Vec2 position, int z, float scale) {
  auto system = engine::ParticleSystem::create(file);
  system->stop();
  system->setPosition(position);
  system->setScale(scale);
  engine::ParticleSystem* raw = system.get();
  parent.addChild(std::move(system), z);
  // The parent now holds the system; this pointer is only good while it stays attached.
  return raw;
}

std::string countdownText(int seconds) {
  char text[24];
  // The minutes are fixed at 0: 5 gives "00 :05".
  std::snprintf(text, sizeof text, "%.2d :%.2d", 0, seconds);
  return text;
}

std::string scoreText(int score) {
  char text[16];
  // 7 gives "07", 100 stays "100".
  std::snprintf(text, sizeof text, "%.2d", score);
  return text;
}
