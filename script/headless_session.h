// One headless run of the game: its services, its store on disk and the application object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/backends/headless_audio.h"
#include "engine/backends/manual_clock.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/recording_link_opener.h"
#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"
#include "engine/link_opener.h"

namespace engine {
class ScriptedHost;
}  // namespace engine

// What the simulated host answers from the launch on, by method (nothing: the method is
// missing), and host callbacks with their arguments.
using HostAnswers = std::vector<std::pair<std::string, std::optional<std::string>>>;
using LaunchCallbacks = std::vector<std::pair<std::string, std::vector<std::string>>>;

class GameApplication;

struct SessionOptions {
  std::string storePath;  // empty: a fresh store in a temporary folder, removed at the end
  std::uint64_t seed = 1;
  engine::Size window{1080.f, 2340.f};
  std::string assetDir;  // empty: the build's generated content
  std::int64_t clockStartMillis = engine::kHeadlessClockStartMillis;
  // A save to start from: copied to the temporary store before the first launch (the copy
  // itself is never written). Only without `storePath`.
  std::string startSave;
  // For the first launch: the host's answers, and callbacks delivered at its first frame.
  HostAnswers hostAnswers;
  LaunchCallbacks launchCallbacks;
  // Launches on the process as the caller prepared it, as the tests' fixtures do: the services
  // it installed (store, host, clock, assets) and the globals it set stay, the generator is
  // seeded with `seed` when the session is made, and a relaunch resets the process state (the
  // globals, the director, the generator to its seed) but keeps those services. `storePath`,
  // `assetDir`, `clockStartMillis`, `startSave` and `hostAnswers` are not read then.
  bool onInstalledServices = false;
};

class HeadlessSession {
 public:
  explicit HeadlessSession(SessionOptions options);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Installs headless services and launches the game on the store (on the installed services
  // with `onInstalledServices`). False when the application object's launch failed.
  bool launch();
  // Ends the process state and launches again on the same store file.
  bool relaunch();
  // The window of the next launch.
  void resize(engine::Size window) { options_.window = window; }
  void enterBackground();
  void enterForeground();
  // Frames of the director's interval (1/60 s) covering `seconds`.
  void advance(double seconds);
  // Runs after each frame that advance() steps; answering false stops the run (no more frames
  // are stepped, and stopped() turns true).
  void setFrameObserver(std::function<bool()> observer) { frameObserver_ = std::move(observer); }
  [[nodiscard]] bool stopped() const { return stopped_; }

  [[nodiscard]] const SessionOptions& options() const { return options_; }
  [[nodiscard]] const std::string& storePath() const { return storePath_; }
  // The application object of the running launch.
  [[nodiscard]] GameApplication& application() { return *app_; }
  // The headless services as installed by launch(); valid until the next launch.
  [[nodiscard]] engine::ScriptedHost& host();
  [[nodiscard]] engine::RecordingAnalytics& analytics();
  [[nodiscard]] engine::HeadlessAudio& audio();
  [[nodiscard]] engine::HeadlessAudio& secondAudio();
  [[nodiscard]] engine::ManualClock& clock();
  [[nodiscard]] engine::RecordingLinkOpener& links();

 private:
  void installServices();
  void shutDownApplication();
  SessionOptions options_;
  std::string storePath_;
  std::string tempDir_;
  std::unique_ptr<GameApplication> app_;
  std::int64_t clockMillis_ = 0;
  // The simulated host keeps its answers across relaunches, as the phone would.
  std::unique_ptr<engine::ScriptedHost> pendingHost_;
  std::function<bool()> frameObserver_;
  bool stopped_ = false;
  bool launched_ = false;
};
