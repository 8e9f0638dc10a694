// The real play screen for the play-screen benchmarks: the game launched headless on the
// generated content and the screen opened in battle mode, as the driver runs it.
#pragma once

#include <memory>
#include <string>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "script/headless_session.h"
#include "script/scene_dump.h"

namespace playbench {

inline std::unique_ptr<HeadlessSession> launchGame() {
  SessionOptions options;
  options.assetDir = WARDROBE_ASSET_DIR;
  auto session = std::make_unique<HeadlessSession>(options);
  session->launch();
  return session;
}

// Replaces the running scene with a new play screen in battle mode; one frame lets it run.
inline void openBattle() {
  Playsingal = false;
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen("PlayArea"));
  director.stepFrame();
}

inline bool tapImage(const std::string& image) {
  engine::Vec2 at;
  if (!findImageCentre(*engine::Director::getInstance().getRunningScene(), image, 1, at)) return false;
  auto& input = engine::Director::getInstance().getEventDispatcher();
  input.touchBegan(at);
  input.touchEnded(at);
  return true;
}

// The busiest moment of a battle: the countdown ticking and the ring turning, the dress strip
// rolling back from its far end, and three bursts running over the girl.
inline void busiestFrame(HeadlessSession& session) {
  openBattle();
  session.advance(3.5);
  tapImage("DressupPenalThumb_1_2.png");
  session.advance(0.5);
  int burst = 0;
  engine::Node* back = engine::Director::getInstance().getRunningScene()->getChildByName("backLayer");
  for (const auto& child : back->getChildren()) {
    auto* fx = dynamic_cast<engine::ParticleSystem*>(child.get());
    if (fx && (burst == 1 || burst == 8 || burst == 26)) fx->resetSystem();
    if (fx) ++burst;
  }
  session.advance(0.1);
}

}  // namespace playbench
