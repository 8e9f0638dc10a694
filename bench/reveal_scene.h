// The results screen's busiest reveal frame, for the reveal benchmark and the renderer's tests:
// both girls, the spotlight on, both bars and numbers counting, with the announcement's
// confetti and stars running over it as well.
#pragma once

#include <string>
#include <vector>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "battle/winning_class.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "scenarios/looks.h"
#include "script/headless_session.h"

namespace revealbench {

inline void collectEffects(engine::Node& n, std::vector<engine::ParticleSystem*>& out) {
  if (n.kind() == engine::NodeKind::Particles) {
    const std::string& file = static_cast<engine::ParticleSystem&>(n).getFileName();
    if (file == "WinnerStarParticle.plist" || file == "fullscreenconfeti.plist") {
      out.push_back(static_cast<engine::ParticleSystem*>(&n));
    }
  }
  for (const auto& c : n.getChildren()) collectEffects(*c, out);
}

// The announcement's particles now on screen.
inline std::size_t effectParticles(engine::Node& results) {
  std::vector<engine::ParticleSystem*> effects;
  collectEffects(results, effects);
  std::size_t n = 0;
  for (engine::ParticleSystem* p : effects) n += p->particleCount();
  return n;
}

// A won battle's results screen on a launched session, at that frame; null when the battle
// was not won.
inline WinningClass* busiestFrame(HeadlessSession& session) {
  Playsingal = false;
  scenarios::wearFullLook();
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen("WinningClass"));
  director.stepFrame();
  auto* results = dynamic_cast<WinningClass*>(director.getRunningScene());
  if (results == nullptr || !results->battle().MyWin) return nullptr;
  // The largest scores keep both sides counting longest: the player's second part and the
  // opponent's first part both count at T + 10.8.
  results->overrideScores(72, 60, 60, 48);
  session.advance(ResultsReveal::kRevealStart + 10.8);
  // The announcement's effects, two seconds into their run.
  std::vector<engine::ParticleSystem*> effects;
  collectEffects(*results, effects);
  for (engine::ParticleSystem* p : effects) {
    p->resetSystem();
    for (int f = 0; f < 120; ++f) p->update(1.f / 60.f);
  }
  return results;
}

}  // namespace revealbench
