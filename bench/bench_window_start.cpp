// The window's cold start without a GPU: the `wardrobe` program started fresh, replaying a
// one-frame recording (`--replay`, `--software`) on SDL's dummy display, timed from the start of
// the process to its end: the launch, the window and its renderer, the first frame's decoding,
// drawing and presenting, and the exit. Budget: 150 ms on two cores.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/support/game_session.h"
#include "bench/support/process_memory.h"
#include "bench/support/wardrobe_browse.h"
#include "tools/common/temp_folder.h"

namespace {

void BM_WindowColdStartToFirstFrame(benchmark::State& state) {
  if (!benchgame::requireContent(state)) return;
  toolscommon::TempFolder folder("wardrobe-bench-start");
  std::string problem;
  const std::string recording = benchgame::recordCommands({"wait 0.0166"}, problem);
  if (recording.empty()) {
    state.SkipWithError(("the one-frame recording failed: " + problem).c_str());
    return;
  }
  const std::string path = folder.file("one-frame.txt");
  std::ofstream(path) << recording;
  double peak = 0.0;
  for (auto _ : state) {
    peak = benchgame::childPeakMegabytes(
        {WARDROBE_WINDOW_PATH, "--assets", WARDROBE_ASSET_DIR, "--software", "--replay", path},
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, folder.file("out.txt"));
    if (peak < 0.0) {
      state.SkipWithError("the window's replay failed");
      return;
    }
  }
  state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_WindowColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
