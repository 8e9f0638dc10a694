// The renderer on the game's real screens, from the generated content, in SDL's software
// renderer at 640 x 1386 (a 1080 x 2340 phone's visible area at one pixel per design unit) and
// at the phone's own 1080 x 2340 (the size ends the name, S/WxH):
//   BM_FirstFrame/S/WxH  a renderer with nothing decoded draws the screen's first frame
//   BM_Frame/S/WxH    one frame of the running screen, game time moving (particles and all);
//                     counters: plain_ms, the same SDL calls issued from a list, measured
//                     interleaved with ours, and ratio = ours / plain; rss_mb, the process's
//                     resident memory with the screen's images decoded
//   BM_GameFrame/S    the engine's side of a frame: actions, schedules, particles, draw list
//   BM_Screenshot/S   the driver's PNG of the screen at the launch window's 1080 x 2340
// Budgets: bench/budgets.tsv; what they hold and why: bench/README.md.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/canvas.h"
#include "bench/support/frame_timing.h"
#include "bench/support/game_session.h"
#include "bench/support/process_memory.h"
#include "render/scene_renderer.h"
#include "render/screenshot.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/layer.h"
#include "tools/common/temp_folder.h"

namespace {

// The screens drawn: a name for the benchmark, the class that must be running, and the driver
// script that brings it up on a launched game (empty: the screen the launch shows first).
struct RealScreen {
  const char* name;
  const char* screenClass;
  const char* setupScript;
};
constexpr RealScreen kScreens[] = {
    {"entry_loading", "Acc_LodingScreen", ""},
    {"main_menu", "MainScreen", "open MainScreen\nwait 1"},
    {"level", "LevelScreen", "open LevelScreen\nwait 1"},
    // A battle's dressing, its intro played.
    {"play", "PlayArea", "set Playsingal false\nopen PlayArea\nwait 3.5"},
};

using benchgame::FrameSize;

// The stage of a screen, or null with the benchmark skipped.
std::unique_ptr<benchgame::Stage> stageFor(benchmark::State& state, const RealScreen& screen) {
  if (!benchgame::requireContent(state)) return nullptr;
  auto stage = std::make_unique<benchgame::Stage>(screen.setupScript, screen.screenClass);
  if (!stage->problem().empty()) {
    state.SkipWithError(stage->problem().c_str());
    return nullptr;
  }
  return stage;
}

// One frame of game time on the stage; a screen that moved on is set up again, untimed.
void stepFrame(benchmark::State& state, std::unique_ptr<benchgame::Stage>& stage,
               const RealScreen& screen) {
  if (stage->stepFrame()) return;
  state.PauseTiming();
  stage.reset();
  stage = std::make_unique<benchgame::Stage>(screen.setupScript, screen.screenClass);
  if (!stage->problem().empty()) state.SkipWithError(stage->problem().c_str());
  state.ResumeTiming();
}

void BM_FirstFrame(benchmark::State& state, const RealScreen& screen, FrameSize size) {
  auto stage = stageFor(state, screen);
  if (!stage) return;
  benchgame::Canvas canvas(size.w, size.h);
  int draws = 0;
  for (auto _ : state) {
    auto renderer = std::make_unique<rendering::SceneRenderer>(canvas.renderer);
    renderer->setOutputSurface(canvas.surface);
    canvas.clear();
    renderer->render(stage->scene());
    canvas.flush();
    state.PauseTiming();
    draws = renderer->stats().draws;
    renderer.reset();  // ends its background decoding, untimed
    state.ResumeTiming();
  }
  state.counters["draws"] = draws;
}

void BM_Frame(benchmark::State& state, const RealScreen& screen, FrameSize size) {
  auto stage = stageFor(state, screen);
  if (!stage) return;
  benchgame::Canvas canvas(size.w, size.h);
  rendering::SceneRenderer renderer(canvas.renderer);
  renderer.setOutputSurface(canvas.surface);
  renderer.render(stage->scene());
  renderer.textures().finishBackgroundWork();
  benchgame::timeFramesAgainstPlain(
      state, canvas, renderer, [&]() -> engine::Node& { return stage->scene(); },
      [&] { stepFrame(state, stage, screen); });
  state.counters["rss_mb"] = benchgame::residentMegabytes();
}

void BM_GameFrame(benchmark::State& state, const RealScreen& screen) {
  auto stage = stageFor(state, screen);
  if (!stage) return;
  std::vector<engine::DrawItem> items;
  for (auto _ : state) {
    stepFrame(state, stage, screen);
    engine::collectDrawList(stage->scene(), items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["draw_items"] = static_cast<double>(items.size());
}

void BM_Screenshot(benchmark::State& state, const RealScreen& screen) {
  auto stage = stageFor(state, screen);
  if (!stage) return;
  toolscommon::TempFolder folder("wardrobe-bench-shot");
  const std::string file = folder.file("shot.png");
  const engine::Size window = engine::Director::getInstance().getFrameSize();
  const int w = static_cast<int>(window.width);
  const int h = static_cast<int>(window.height);
  if (!writeScreenshot(stage->scene(), w, h, file)) {  // its images decoded and scaled
    state.SkipWithError("screenshot not written");
    return;
  }
  for (auto _ : state) {
    if (!writeScreenshot(stage->scene(), w, h, file)) state.SkipWithError("screenshot not written");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const RealScreen& s : kScreens) {
    const std::string name = s.name;
    for (const FrameSize size : benchgame::kFrameSizes) {
      const std::string sized = name + "/" + size.name();
      benchmark::RegisterBenchmark(("BM_FirstFrame/" + sized).c_str(), BM_FirstFrame, s, size)
          ->Unit(benchmark::kMillisecond)->Iterations(3);
      benchmark::RegisterBenchmark(("BM_Frame/" + sized).c_str(), BM_Frame, s, size)
          ->Unit(benchmark::kMillisecond)->UseManualTime();
    }
    benchmark::RegisterBenchmark(("BM_GameFrame/" + name).c_str(), BM_GameFrame, s)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_Screenshot/" + name).c_str(), BM_Screenshot, s)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
