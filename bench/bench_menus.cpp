// Building every menu screen (main menu, level screen, profile, exit pop-up, splash), factory to
// first frame, headless, on the game's generated content with image sizes and font faces
// already known (one untimed build first). Budget: median under 5 ms each in a Release build.
#include <stdlib.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ads/ad_globals.h"
#include "app/game_application.h"
#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/process_state.h"
#include "engine/services.h"

namespace {

// A launched game on headless services, kept for the whole run.
GameApplication& launchedGame() {
  static std::unique_ptr<GameApplication> app = [] {
    setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
    registerGameGlobals();
    registerAdGlobals();
    engine::resetProcessState();
    engine::services().resetToHeadless();
    engine::services().assets().setRoot(WARDROBE_ASSET_DIR);
    engine::Director::getInstance().setFrameSize({1080.f, 2340.f});
    auto launched = std::make_unique<GameApplication>();
    launched->applicationDidFinishLaunching();
    engine::Director::getInstance().stepFrame();
    return launched;
  }();
  return *app;
}

// The screen made by its factory and run until its first frame has passed.
void buildOnce(const std::string& className) {
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen(className));
  director.stepFrame();
  benchmark::DoNotOptimize(director.getRunningScene());
}

void BM_BuildScreen(benchmark::State& state, const std::string& className) {
  (void)launchedGame();
  if (!engine::services().assets().exists("LS_BG.png")) {
    state.SkipWithError("the game's content is not generated");
    return;
  }
  buildOnce(className);
  if (engine::Director::getInstance().getRunningScene()->className() != className) {
    state.SkipWithError("the screen did not open");
    return;
  }
  for (auto _ : state) buildOnce(className);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildScreen, MainScreen, std::string("MainScreen"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildScreen, LevelScreen, std::string("LevelScreen"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildScreen, UserProfile, std::string("UserProfile"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildScreen, Exit_PopUp_Ad_View, std::string("Exit_PopUp_Ad_View"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildScreen, SplashScreen, std::string("SplashScreen"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
