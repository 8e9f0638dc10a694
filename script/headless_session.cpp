/*
 * Runs the game without a screen: the constructor settles the seed or the store path, launch
 * installs the services and steps a first frame, and advance steps the later ones. A relaunch goes
 * through shutDownApplication, which saves the clock's time and the host's answers before launch
 * replaces both. With onInstalledServices, launch leaves the caller's services in place. Temporary
 * store folders are also listed process-wide, so that a terminate handler can delete them when
 * destructors don't run.
 */
#include "script/headless_session.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>

#include "app/game_application.h"
#include "engine/backends/headless_audio.h"
#include "engine/backends/manual_clock.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/recording_link_opener.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/services.h"
#include "launch/fresh_process.h"
#include "engine/backends/scripted_host.h"

#ifndef WARDROBE_DEFAULT_ASSET_DIR
#define WARDROBE_DEFAULT_ASSET_DIR ""
#endif

namespace {

// Temporary store folders of the sessions alive now. An exception nobody catches ends the
// process without running destructors, so the terminate handler removes them first.
struct LiveTempDirs {
  std::mutex mutex;
  std::set<std::string> dirs;
  std::terminate_handler previous = nullptr;
};

LiveTempDirs& liveTempDirs() {
  static auto* live = new LiveTempDirs;  // never destroyed: the handler may run at exit
  return *live;
}

void removeTempDirsThenTerminate() {
  auto& live = liveTempDirs();
  {
    // The inner block releases the lock before the previous handler runs, since that one is not
    // expected to return.
    std::lock_guard lock(live.mutex);
    for (const auto& dir : live.dirs) {
      std::error_code ignored;
      // The error_code overload reports a failed removal instead of throwing inside the terminate
      // handler, so the other folders still get their turn.
      std::filesystem::remove_all(dir, ignored);
    }
    live.dirs.clear();
  }
  if (live.previous != nullptr) live.previous();
  // A terminate handler must not return, so this ends the process when there is no previous
  // handler.
  std::abort();
}

void keepTempDir(const std::string& dir) {
  auto& live = liveTempDirs();
  std::lock_guard lock(live.mutex);
  // Installed once, with the first temporary folder. A second set_terminate would return this same
  // handler as the previous one, and it would then call itself without end.
  if (live.previous == nullptr) live.previous = std::set_terminate(removeTempDirsThenTerminate);
  live.dirs.insert(dir);
}

void forgetTempDir(const std::string& dir) {
  auto& live = liveTempDirs();
  std::lock_guard lock(live.mutex);
  live.dirs.erase(dir);
}

}  // namespace

HeadlessSession::HeadlessSession(SessionOptions options) : options_(std::move(options)) {
  if (options_.onInstalledServices) {
    // launch skips startFreshProcess in this mode, so the seed has to be applied here.
    engine::rng().seed(options_.seed);
    return;
  }
  if (options_.assetDir.empty()) {
    const char* env = std::getenv("WARDROBE_ASSETS");
    // A variable that is set but empty counts as unset.
    options_.assetDir = env && *env ? env : WARDROBE_DEFAULT_ASSET_DIR;
  }
  if (options_.storePath.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wardrobe-driver-XXXXXX").string();
    // mkdtemp writes the real name over the six X's, so pattern holds the folder's path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary store folder");
    tempDir_ = pattern;
    keepTempDir(tempDir_);
    storePath_ = (std::filesystem::path(tempDir_) / "store.sqlite").string();
    if (!options_.startSave.empty()) {
      std::error_code ec;
      std::filesystem::copy_file(options_.startSave, storePath_, ec);
      if (ec) {
        // The destructor doesn't run when a constructor throws, so the folder is removed here.
        std::filesystem::remove_all(tempDir_, ec);
        throw std::runtime_error("cannot copy the save '" + options_.startSave + "'");
      }
    }
  } else {
    storePath_ = options_.storePath;
  }
  clockMillis_ = options_.clockStartMillis;
}

HeadlessSession::~HeadlessSession() {
  // Shutting down still reads the installed clock and host, so the services are reset only after
  // it; the store's folder goes last.
  shutDownApplication();
  engine::resetProcessState();
  engine::services().resetToHeadless();
  if (!tempDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
    forgetTempDir(tempDir_);
  }
}

void HeadlessSession::installServices() {
  auto& s = engine::services();
  s.resetToHeadless();
  s.setStore(engine::openSqliteStore(storePath_));
  s.setClock(std::make_unique<engine::ManualClock>(clockMillis_));
  // After a shutdown, pendingHost_ already holds the last run's answers, and those win over
  // options_.hostAnswers.
  if (!pendingHost_) {
    pendingHost_ = std::make_unique<engine::ScriptedHost>();
    for (const auto& [method, answer] : options_.hostAnswers) {
      // An empty string is still an answer; only an absent value makes the method missing.
      if (answer) {
        pendingHost_->answer(method, *answer);
      } else {
        pendingHost_->makeMissing(method);
      }
    }
  }
  s.setHost(std::move(pendingHost_));
  s.assets().setRoot(options_.assetDir);
}

bool HeadlessSession::launch() {
  if (!options_.onInstalledServices) {
    startFreshProcess(options_.seed);
    installServices();
  }
  auto& director = engine::Director::getInstance();
  director.setFrameSize(options_.window);
  app_ = std::make_unique<GameApplication>();
  const bool launchedWell = app_->applicationDidFinishLaunching();
  // Posted once per session, and before the stepFrame below so that they are waiting when the
  // first frame runs.
  if (!launched_) {
    for (const auto& [name, args] : options_.launchCallbacks) engine::hostCallbacks().post(name, args);
  }
  launched_ = true;
  // The first scene takes over at the next frame, as on the phone.
  director.stepFrame();
  return launchedWell;
}

void HeadlessSession::shutDownApplication() {
  // The caller's clock and host stay installed over a relaunch, so there is nothing to carry over.
  if (app_ && options_.onInstalledServices) {
    app_.reset();
  } else if (app_) {
    // The next ManualClock starts from this value, so a relaunch goes on from the time reached and
    // not from clockStartMillis.
    clockMillis_ = clock().nowMillis();
    pendingHost_ = host().withSameAnswers();
    app_.reset();
  }
}

bool HeadlessSession::relaunch() {
  shutDownApplication();
  // A fresh process state; the driver's launch makes its own, the installed services' does not.
  if (options_.onInstalledServices) engine::resetProcessState();
  return launch();
}

void HeadlessSession::enterBackground() {
  // A touch in progress is cancelled when the app leaves the screen, as on the phone.
  engine::Director::getInstance().getEventDispatcher().touchCancelled();
  if (app_) app_->applicationDidEnterBackground();
}

void HeadlessSession::enterForeground() {
  if (app_) app_->applicationWillEnterForeground();
}

void HeadlessSession::advance(double seconds) {
  auto& director = engine::Director::getInstance();
  const double interval = director.getAnimationInterval();
  // Rounds to the nearest whole frame: at 1/60 s, 0.5 s gives 30 frames, while 0.005 s is 0.3 of a
  // frame and steps none.
  const auto frames = static_cast<long long>(std::llround(seconds / interval));
  for (long long i = 0; i < frames && !stopped_; ++i) {
    director.stepFrame(interval);
    // The observer runs after the step, so the frame it refuses has already happened. Nothing
    // clears stopped_, so later advance calls step no frames, even after a relaunch.
    if (frameObserver_ && !frameObserver_()) stopped_ = true;
  }
}

engine::ScriptedHost& HeadlessSession::host() {
  return engine::installedAs<engine::ScriptedHost>(engine::services().host());
}
engine::RecordingAnalytics& HeadlessSession::analytics() {
  return engine::installedAs<engine::RecordingAnalytics>(engine::services().analytics());
}
engine::HeadlessAudio& HeadlessSession::audio() {
  return engine::installedAs<engine::HeadlessAudio>(engine::services().audio());
}
engine::HeadlessAudio& HeadlessSession::secondAudio() {
  return engine::installedAs<engine::HeadlessAudio>(engine::services().secondAudio());
}
engine::ManualClock& HeadlessSession::clock() {
  return engine::installedAs<engine::ManualClock>(engine::services().clock());
}

engine::RecordingLinkOpener& HeadlessSession::links() {
  return engine::installedAs<engine::RecordingLinkOpener>(engine::services().links());
}
