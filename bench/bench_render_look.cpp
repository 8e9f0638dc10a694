// Saving a look as a picture, as the desktop's key and the driver's save-look do it, on a play
// screen dressed by a driver script:
//   BM_SaveLookFirst  the first save of the process: the girl's and the backdrop's images read
//                     and scaled for the picture's renderer, drawn, written with the code
//   BM_SaveLook       a later save of the same look, the images kept
// Budgets: bench/budgets.tsv; what they hold and why: bench/README.md.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/game_session.h"
#include "script/look_files.h"
#include "tools/common/temp_folder.h"

namespace {

constexpr const char* kDressedPlayScreen =
    "open PlayArea\nwait 1\ndress 2 7\ndress 3 19\ndress 5 14\ndress 12 12\ndress 17 3\ndress 10 4";

void saveLook(benchmark::State& state, bool first) {
  if (!benchgame::requireContent(state)) return;
  benchgame::Stage stage(kDressedPlayScreen, "PlayArea");
  if (!stage.problem().empty()) {
    state.SkipWithError(stage.problem().c_str());
    return;
  }
  toolscommon::TempFolder folder("wardrobe-bench-look");
  const std::string file = folder.file("look.png");
  if (!first) {
    if (const auto why = saveLookPicture(currentLook(), file)) {
      state.SkipWithError(why->c_str());
      return;
    }
  }
  for (auto _ : state) {
    if (const auto why = saveLookPicture(currentLook(), file)) state.SkipWithError(why->c_str());
  }
}

void BM_SaveLookFirst(benchmark::State& state) { saveLook(state, true); }
void BM_SaveLook(benchmark::State& state) { saveLook(state, false); }

}  // namespace

BENCHMARK(BM_SaveLookFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveLook)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
