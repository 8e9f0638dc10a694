// The busiest frame of the battle reveal drawn by the desktop renderer's software back end at
// 640 x 1386 (a 1080 x 2340 phone's visible area at one pixel per design unit) and at the
// phone's own 1080 x 2340: both girls, the spotlight on, both bars and numbers counting, with
// the announcement's confetti and stars running over it as well.
//   BM_RenderRevealBusiestFrame/WxH   one frame, timed against the same SDL calls issued from a
//                                     list (counters plain_ms, ratio)
// Run with scripts/bench; budgets: bench/budgets.tsv.
#include <stdlib.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "battle/winning_class.h"
#include "bench/support/frame_timing.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "render/scene_renderer.h"
#include "scenarios/looks.h"
#include "script/headless_session.h"

namespace {

void collectParticles(engine::Node& n, std::vector<engine::ParticleSystem*>& out) {
  if (n.kind() == engine::NodeKind::Particles)
    out.push_back(static_cast<engine::ParticleSystem*>(&n));
  for (const auto& c : n.getChildren()) collectParticles(*c, out);
}

void BM_RenderRevealBusiestFrame(benchmark::State& state, benchgame::FrameSize size) {
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  HeadlessSession session({});
  session.launch();
  Playsingal = false;
  scenarios::wearFullLook();
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen("WinningClass"));
  director.stepFrame();
  auto* results = dynamic_cast<WinningClass*>(director.getRunningScene());
  if (results == nullptr || !results->battle().MyWin) {
    state.SkipWithError("no won battle to reveal");
    return;
  }
  // The largest scores keep both sides counting longest: the player's second part and the
  // opponent's first part both count at T + 10.8.
  results->overrideScores(72, 60, 60, 48);
  session.advance(ResultsReveal::kRevealStart + 10.8);
  // The announcement's effects, two seconds into their run.
  std::vector<engine::ParticleSystem*> effects;
  collectParticles(*results, effects);
  for (engine::ParticleSystem* p : effects) {
    const std::string& file = p->getFileName();
    if (file != "WinnerStarParticle.plist" && file != "fullscreenconfeti.plist") continue;
    p->resetSystem();
    for (int f = 0; f < 120; ++f) p->update(1.f / 60.f);
  }

  benchgame::Canvas canvas(size.w, size.h);
  rendering::SceneRenderer renderer(canvas.renderer);
  renderer.setOutputSurface(canvas.surface);
  renderer.render(*results);  // images decoded and pre-scaled once
  renderer.textures().finishBackgroundWork();
  benchgame::timeFramesAgainstPlain(
      state, canvas, renderer, [&]() -> engine::Node& { return *results; }, {});
  state.counters["particles"] = [&] {
    std::size_t n = 0;
    for (engine::ParticleSystem* p : effects) n += p->particleCount();
    return static_cast<double>(n);
  }();
}
BENCHMARK_CAPTURE(BM_RenderRevealBusiestFrame, 640x1386, benchgame::kFrameSizes[0])
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK_CAPTURE(BM_RenderRevealBusiestFrame, 1080x2340, benchgame::kFrameSizes[1])
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
