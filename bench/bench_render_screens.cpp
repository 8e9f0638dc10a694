// The renderer on the game's real screens, from the generated content, in SDL's software
// renderer at 640 x 1386 (a 1080 x 2340 phone's visible area at one pixel per design unit):
//   BM_FirstFrame/S   a renderer with nothing decoded draws the screen's first frame
//   BM_Frame/S        one frame of the running screen, game time moving (particles and all);
//                     counters: plain_ms, the same SDL calls issued from a list, measured
//                     interleaved with ours, and ratio = ours / plain; rss_mb, the process's
//                     resident memory with the screen's images decoded
//   BM_GameFrame/S    the engine's side of a frame: actions, schedules, particles, draw list
//   BM_Screenshot/S   the driver's PNG of the screen at the launch window's 1080 x 2340
// Budgets: bench/budgets.tsv; what they hold and why: bench/README.md.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/canvas.h"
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

constexpr int kOutW = 640;
constexpr int kOutH = 1386;

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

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

void BM_FirstFrame(benchmark::State& state, const RealScreen& screen) {
  auto stage = stageFor(state, screen);
  if (!stage) return;
  benchgame::Canvas canvas(kOutW, kOutH);
  int draws = 0;
  for (auto _ : state) {
    auto renderer = std::make_unique<rendering::SceneRenderer>(canvas.renderer);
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

void BM_Frame(benchmark::State& state, const RealScreen& screen) {
  auto stage = stageFor(state, screen);
  if (!stage) return;
  benchgame::Canvas canvas(kOutW, kOutH);
  rendering::SceneRenderer renderer(canvas.renderer);
  renderer.render(stage->scene());
  renderer.textures().finishBackgroundWork();
  std::vector<rendering::RecordedCall> calls;
  std::vector<double> ours, plain;
  for (auto _ : state) {
    stepFrame(state, stage, screen);
    const auto t0 = Clock::now();
    canvas.clear();
    renderer.render(stage->scene());
    canvas.flush();
    ours.push_back(millisSince(t0));
    state.SetIterationTime(ours.back() / 1000.0);

    // The same frame again, its SDL calls recorded, then issued straight from the list.
    calls.clear();
    renderer.setRecorder(&calls);
    renderer.render(stage->scene());
    renderer.setRecorder(nullptr);
    const auto t1 = Clock::now();
    canvas.clear();
    rendering::replayCalls(canvas.renderer, calls);
    canvas.flush();
    plain.push_back(millisSince(t1));
  }
  const double a = median(ours);
  const double b = median(plain);
  state.counters["plain_ms"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0.0;
  state.counters["draws"] = renderer.stats().draws;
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
    benchmark::RegisterBenchmark(("BM_FirstFrame/" + name).c_str(), BM_FirstFrame, s)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("BM_Frame/" + name).c_str(), BM_Frame, s)
        ->Unit(benchmark::kMillisecond)->UseManualTime();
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
