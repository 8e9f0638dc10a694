// The whole wardrobe browsed as a player browses it (both tabs, every category, every item, the
// strips dragged along, a screenshot after every tenth item) at the phone's 1080x2340, replayed
// from one recording in a fresh process: the driver's peak resident memory (budget: 300 MB, what
// a phone with 2 GB leaves a game) and the window's under SDL's dummy display, beside it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/game_session.h"
#include "bench/support/wardrobe_browse.h"
#include "tools/common/temp_folder.h"

extern char** environ;

namespace {

// The peak resident memory of `argv` run to its end, in MB; negative when it failed.
double peakMegabytes(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
                     const std::string& outPath) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> envText(extraEnv);
  std::vector<char*> env;
  for (std::string& e : envText) env.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (outPath + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1.0;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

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
    peak = peakMegabytes(argv, env, b.folder.file("out.txt"));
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
  // The window at the phone's size (zoom 1) on a display of memory alone, no GPU.
  runBrowse(state,
            {WARDROBE_WINDOW_PATH, "--assets", WARDROBE_ASSET_DIR, "--zoom", "1", "--software",
             "--replay", browse().path},
            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}
// One repetition whatever the script asks: the window draws every frame of the session.
BENCHMARK(BM_BrowseWardrobeWindowPeakMemory)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);
#endif

}  // namespace

BENCHMARK_MAIN();
