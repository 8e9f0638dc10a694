#include "battle/winning_pieces.h"

#include <cstdio>

#include "engine/node.h"
#include "engine/particle_system.h"

float particleScaleFor(engine::Size screen) {
  const bool portrait = screen.width < screen.height;
  const float designW = portrait ? 640.f : 1136.f;
  const float designH = portrait ? 1136.f : 640.f;
  const float a = portrait ? 768.f : 1024.f;
  const float b = portrait ? 1024.f : 768.f;
  return (designW / a + designH / b) / 2.f;
}

engine::ParticleSystem* addStoppedParticles(engine::Node& parent, const std::string& file,
                                            engine::Vec2 position, int z, float scale) {
  auto system = engine::ParticleSystem::create(file);
  system->stop();
  system->setPosition(position);
  system->setScale(scale);
  engine::ParticleSystem* raw = system.get();
  parent.addChild(std::move(system), z);
  return raw;
}

std::string countdownText(int seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%.2d :%.2d", 0, seconds);
  return text;
}

std::string scoreText(int score) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", score);
  return text;
}
