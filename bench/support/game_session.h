// The game as a player's process meets it, for the benchmarks: launched headless through its
// application object on the generated content, with a store file of its own, and brought to a
// screen by a driver script.
#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "script/headless_session.h"
#include "tools/common/temp_folder.h"

namespace engine {
class Scene;
}

namespace benchgame {

// The generated content this build reads.
[[nodiscard]] std::string contentDir();
// False, with the benchmark skipped and the reason given, when the content is not generated.
bool requireContent(benchmark::State& state);

// Images the scene's visible sprites show that the catalog finds: zero means the content was
// not reached, and a benchmark of it would time a screen of empty sprites.
[[nodiscard]] int shownImages(engine::Scene& scene);

// A launch the way a new process does it: fresh services, a fresh asset catalog on the
// content, the store opened from its file, the application object's launch and the first frame.
class Launch {
 public:
  explicit Launch(const std::string& storePath);
  [[nodiscard]] HeadlessSession& session() { return session_; }
  [[nodiscard]] engine::Scene& scene();

 private:
  HeadlessSession session_;
};

// A launched game on a store of its own, showing the screen a setup script brought up.
class Stage {
 public:
  // `setupScript` is driver script text (commands one a line), run after the launch.
  Stage(const std::string& setupScript, const std::string& screenClass);
  // Empty when the screen is running; else why not (the script's error, another class running).
  [[nodiscard]] const std::string& problem() const { return problem_; }
  [[nodiscard]] engine::Scene& scene() { return launch_->scene(); }
  // One frame of game time (1/60 s), as the window's loop steps it. False once the screen has
  // moved on to another (a loading screen finishing, a timer running out).
  bool stepFrame();

 private:
  toolscommon::TempFolder folder_{"wardrobe-bench"};
  std::unique_ptr<Launch> launch_;
  std::string screenClass_;
  std::string problem_;
};

}  // namespace benchgame
