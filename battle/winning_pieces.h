// Small pieces the results screen's files share: its particle effects and its number formats.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// An effect from `file` attached to `parent`, not emitting until it is restarted.
engine::ParticleSystem* addStoppedParticles(engine::Node& parent, const std::string& file,
                                            engine::Vec2 position, int z, float scale = 1.f);

// The judging countdown: "%.2d :%.2d" of 0 and the seconds left ("00 :05").
[[nodiscard]] std::string countdownText(int seconds);
// A score: "%.2d" ("07", "104").
[[nodiscard]] std::string scoreText(int score);

// Font of every label of the results screen.
inline constexpr const char* kResultsFont = "FRAHV.TTF";
