// The whole wardrobe browsed as a player browses it (both tabs, every category, every item, the
// strips dragged along, a screenshot after every tenth item) at the phone's 1080x2340, replayed
// from one recording in a fresh process: the driver's peak resident memory (budget: 300 MB, what
// a phone with 2 GB leaves a game) and the window's under SDL's dummy display, beside it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/game_session.h"
#include "bench/support/process_memory.h"
#include "bench/support/wardrobe_browse.h"
#include "tools/common/temp_folder.h"

namespace {

// The recording, made once per process.
struct Browse {
  toolscommon::TempFolder folder{"wardrobe-bench-browse"};
  benchgame::BrowseRecording rec;
  std::string path;
  Browse() {
    rec = benchgame::recordWardrobeBrowse(folder.path());
    path = folder.file("browse.txt");
    std::ofstream(path) << rec.script;
  }
};

Browse& browse() {
  static Browse b;
  return b;
}

void runBrowse(benchmark::State& state, const std::vector<std::string>& argv,
               const std::vector<std::string>& env) {
  if (!benchgame::requireContent(state)) return;
  Browse& b = browse();
  if (!b.rec.problem.empty()) {
    // Where the browse went wrong: its commands up to there.
    std::fprintf(stderr, "%s", b.rec.partial.c_str());
    state.SkipWithError(("the browse could not be recorded: " + b.rec.problem).c_str());
    return;
  }
  double peak = 0.0;
  for (auto _ : state) {
    peak = benchgame::childPeakMegabytes(argv, env, b.folder.file("out.txt"));
    if (peak < 0.0) {
      state.SkipWithError("the replay failed");
      return;
    }
  }
  state.counters["peak_rss_mb"] = peak;
  state.counters["items"] = b.rec.items;
  state.counters["screenshots"] = b.rec.screenshots;
}

void BM_BrowseWardrobeDriverPeakMemory(benchmark::State& state) {
  runBrowse(state, {WARDROBE_DRIVER_PATH, "--assets", WARDROBE_ASSET_DIR, "--check", browse().path}, {});
}
BENCHMARK(BM_BrowseWardrobeDriverPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

#ifdef WARDROBE_WINDOW_PATH
void BM_BrowseWardrobeWindowPeakMemory(benchmark::State& state) {
  // The window at the phone's size (zoom 1) on a display of memory alone, no GPU, each frame
  // drawn as soon as the last is presented (the memory is the same, the minutes fewer).
  runBrowse(state,
            {WARDROBE_WINDOW_PATH, "--assets", WARDROBE_ASSET_DIR, "--zoom", "1", "--software",
             "--replay", browse().path, "--unpaced"},
            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}
// One repetition whatever the script asks: the window draws every frame of the session.
BENCHMARK(BM_BrowseWardrobeWindowPeakMemory)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);
#endif

}  // namespace

BENCHMARK_MAIN();
