// Building every menu screen (main menu, level screen, profile, exit pop-up, splash), factory to
// first frame, headless, on the game's generated content with image sizes and font faces
// already known (one untimed build first). Budgets: bench/budgets.tsv (why: bench/README.md).
#include <string>

#include <benchmark/benchmark.h>

#include "app/screen_registry.h"
#include "bench/support/game_session.h"
#include "engine/director.h"
#include "tools/common/temp_folder.h"

namespace {

// The game launched as a new process does it, kept for the whole run.
void launchOnce() {
  static toolscommon::TempFolder folder{"wardrobe-bench-menus"};
  static benchgame::Launch launch(folder.file("save.sqlite"));
}

// The screen made by its factory and run until its first frame has passed.
void buildOnce(const std::string& className) {
  auto& director = engine::Director::getInstance();
  director.replaceScene(createScreen(className));
  director.stepFrame();
  benchmark::DoNotOptimize(director.getRunningScene());
}

void BM_BuildScreen(benchmark::State& state, const std::string& className) {
  if (!benchgame::requireContent(state)) return;
  launchOnce();
  buildOnce(className);
  if (engine::Director::getInstance().getRunningScene()->className() != className) {
    state.SkipWithError("the screen did not open");
    return;
  }
  for (auto _ : state) buildOnce(className);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildScreen, MainScreen, std::string("MainScreen"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScreen, LevelScreen, std::string("LevelScreen"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScreen, UserProfile, std::string("UserProfile"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScreen, Exit_PopUp_Ad_View, std::string("Exit_PopUp_Ad_View"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScreen, SplashScreen, std::string("SplashScreen"))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
