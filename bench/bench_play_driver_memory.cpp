// The whole driver run of a 120-second battle, from launch to the take-time exit: the peak
// resident memory of the driver process. Budget: under 150 MB.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "tools/common/temp_folder.h"

extern char** environ;

namespace {

// The waits before the time-up tap add up to 127.5 s, longer than the 120 s countdown, so
// shortening them can make that tap come too early. The mode is set before the screen opens.
constexpr const char* kBattle = R"(set Playsingal false
open PlayArea
wait 3.5
tap-image DressupPenalThumb_1_2.png
wait 1.5
tap-image PlayAreaSubThumb_1_3.png
wait 2
tap-image DressupPenalThumb_4_2.png
wait 1.5
tap-image PlayAreaSubThumb_4_2.png
wait 2
tap-image PlayThumb_1.png
wait 3.5
tap-image MakeupPenalThumb_2_2.png
wait 1.5
tap-image PlayAreaSubThumb_14_1.png
wait 2
wait 110
tap-image TimeUPPopupSubmitBtn.png
wait 2.5
tap-image TackTimePopupBtn.png
wait 1
dump state
)";

void BM_PlayScreenBattleDriverPeakMemory(benchmark::State& state) {
  toolscommon::TempFolder folder("wardrobe-bench-battle");
  const std::string script = kBattle;
  const std::string scriptPath = folder.path() + "/battle.txt";
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the driver opens it.
  std::ofstream(scriptPath) << script;
  const std::string outPath = folder.path() + "/out.txt";
  double peakMb = 0.0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes to the file; the driver's error output still reaches the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string driver = WARDROBE_DRIVER_PATH;
    char* argv[] = {driver.data(), const_cast<char*>("--assets"), const_cast<char*>(WARDROBE_ASSET_DIR),
                    const_cast<char*>(scriptPath.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number rather than -1, so anything but 0 is a failure.
    if (posix_spawn(&pid, driver.c_str(), &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("the driver could not be started");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so the benchmark process's own memory stays out
    // of the peak.
    wait4(pid, &status, 0, &usage);
    // A driver killed by a signal counts as failed, as does a non-zero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the battle script failed");
      break;
    }
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  }
  state.counters["peak_rss_mb"] = peakMb;
}
// One iteration is a whole driver process, so the count is fixed instead of left to the library.
BENCHMARK(BM_PlayScreenBattleDriverPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
