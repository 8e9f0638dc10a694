// Building the profile, the exit pop-up and the splash, from the factory to the end of the
// first frame, headless, on the generated content with image sizes already cached.
// Budget: median under 5 ms each. Run in Release with --benchmark_repetitions=N for medians.
#include <stdlib.h>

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

// A launched game on the generated content, as on a later run.
void launchGame() {
  setenv("WARDROBE_SETTINGS", "/nonexistent/wardrobe-settings.json", 1);
  registerGameGlobals();
  registerAdGlobals();
  engine::resetProcessState();
  engine::services().resetToHeadless();
  engine::services().assets().setRoot(WARDROBE_ASSET_DIR);
  engine::Director::getInstance().setFrameSize({1080.f, 2340.f});
  GameApplication app;
  app.applicationDidFinishLaunching();
  engine::Director::getInstance().stepFrame();
}

// The screen replaces the running one and its first frame runs.
void openOnce(const std::string& className) {
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen(className));
  director.stepFrame();
  benchmark::DoNotOptimize(director.getRunningScene());
}

void BM_BuildScreen(benchmark::State& state, const std::string& className) {
  launchGame();
  openOnce(className);  // image sizes and font faces cached
  for (auto _ : state) openOnce(className);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildScreen, UserProfile, std::string("UserProfile"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildScreen, Exit_PopUp_Ad_View, std::string("Exit_PopUp_Ad_View"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildScreen, SplashScreen, std::string("SplashScreen"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
