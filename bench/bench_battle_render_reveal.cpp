// The busiest frame of the battle reveal drawn by the desktop renderer's software back end at
// 640 x 1386 (a 1080 x 2340 phone's visible area at one pixel per design unit): both girls, the
// spotlight on, both bars and numbers counting, with the announcement's confetti and stars
// running over it as well.
//   BM_RenderRevealBusiestFrame   one frame                                (budget: median under 8 ms)
// Run with scripts/bench; budgets: bench/budgets.tsv.
#include <SDL.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "battle/winning_class.h"
#include "bench/bench_battle_look.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "render/scene_renderer.h"
#include "script/headless_session.h"

namespace {

constexpr int kOutW = 640;
constexpr int kOutH = 1386;

void collectParticles(engine::Node& n, std::vector<engine::ParticleSystem*>& out) {
  if (n.kind() == engine::NodeKind::Particles)
    out.push_back(static_cast<engine::ParticleSystem*>(&n));
  for (const auto& c : n.getChildren()) collectParticles(*c, out);
}

void BM_RenderRevealBusiestFrame(benchmark::State& state) {
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  HeadlessSession session({});
  session.launch();
  Playsingal = false;
  wearFullLook();
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen("WinningClass"));
  director.stepFrame();
  auto* results = dynamic_cast<WinningClass*>(director.getRunningScene());
  if (results == nullptr || !results->MyWin) {
    state.SkipWithError("no won battle to reveal");
    return;
  }
  // The largest scores keep both sides counting longest: the player's second part and the
  // opponent's first part both count at T + 10.8.
  results->MyScore1 = 72;
  results->MyScore2 = 60;
  results->OppScore1 = 60;
  results->OppScore2 = 48;
  session.advance(WinningClass::kRevealStart + 10.8);
  // The announcement's effects, two seconds into their run.
  std::vector<engine::ParticleSystem*> effects;
  collectParticles(*results, effects);
  for (engine::ParticleSystem* p : effects) {
    const std::string& file = p->getFileName();
    if (file != "WinnerStarParticle.plist" && file != "fullscreenconfeti.plist") continue;
    p->resetSystem();
    for (int f = 0; f < 120; ++f) p->update(1.f / 60.f);
  }

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    rendering::SceneRenderer renderer(sdl);
    const auto frame = [&] {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      renderer.render(*results);
      SDL_RenderFlush(sdl);
    };
    frame();  // images decoded and pre-scaled once
    for (auto _ : state) frame();
    state.counters["draws"] = renderer.stats().draws;
    state.counters["particles"] = [&] {
      std::size_t n = 0;
      for (engine::ParticleSystem* p : effects) n += p->particleCount();
      return static_cast<double>(n);
    }();
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderRevealBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
