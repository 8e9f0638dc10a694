/*
 * Launches the game in a window, steps it and takes it down again. start() prepares the process
 * state, window and services before the app launches, then steps one frame; advance() and
 * stepFrames() both go through stepFrame() for as long as running() holds. A recorder and a log,
 * when wanted, are wrapped around the services as these are installed, so both must exist by then.
 * The installed services own the host, and host_ is a plain pointer to it that finish() clears.
 */
#include "desktop/window_game.h"

#include <algorithm>
#include <filesystem>

#include "app/game_application.h"
#include "desktop/analytics_file.h"
#include "desktop/desktop_host.h"
#include "desktop/host_overlay_view.h"
#include "desktop/link_opener.h"
#include "desktop/mixer_audio.h"
#include "desktop/save_location.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/process_state.h"
#include "engine/backends/recording_analytics.h"
#include "engine/services.h"
#include "engine/text_metrics.h"
#include "launch/fresh_process.h"
#include "script/log_taps.h"
#include "script/look_files.h"
#include "script/recording_header.h"
#include "script/script_recorder.h"
#include "script/script_runner.h"

#ifndef WARDROBE_DEFAULT_ASSET_DIR
#define WARDROBE_DEFAULT_ASSET_DIR ""
#endif

namespace desktop {

namespace {

namespace fs = std::filesystem;

// The one source of the size given to the host, the window, the director and the recording's
// header, so they agree.
engine::Size devicePixels(const DesktopOptions& o) {
  return {static_cast<float>(o.windowW), static_cast<float>(o.windowH)};
}

}  // namespace

WindowGame::WindowGame(DesktopOptions options, std::unique_ptr<engine::WallClock> realClock)
    : o_(std::move(options)), realClock_(std::move(realClock)) {}

// Does nothing more if finish() already ran or start() did not succeed.
WindowGame::~WindowGame() { finish(); }

// Runs once per game, because it moves realClock_ away. The recorder must be made before it, since
// the wrappers take a reference to it.
void WindowGame::installServices(const std::string& storePath, std::unique_ptr<DesktopHost> host) {
  auto& s = engine::services();
  s.assets().setRoot(o_.assetDir.empty() ? std::string(WARDROBE_DEFAULT_ASSET_DIR) : o_.assetDir);
  s.setText(engine::makeFreeTypeMetrics());
  std::unique_ptr<engine::Analytics> analytics;
  if (!storePath.empty()) {
    s.setStore(engine::openSqliteStore(storePath));
    // Analytics follow the store, also one given by option: a store at /tmp/a/my.sqlite puts them
    // in /tmp/a.
    const auto folder = fs::path(storePath).parent_path();
    analytics = std::make_unique<JsonLinesAnalytics>((folder / kAnalyticsFileName).string());
  } else {
    engine::debugLog("No save folder: progress of this run is not kept");
    // Without a store, analytics are made only to give the log something to wrap; otherwise that
    // service is left as it was.
    if (log_) analytics = std::make_unique<engine::RecordingAnalytics>();
  }
  std::unique_ptr<engine::AudioPlayer> audio, secondAudio;
  auto device = MixerDevice::open();
  auto first = std::make_unique<MixerAudio>(device, MixerAudio::Role::First);
  auto second = std::make_unique<MixerAudio>(device, MixerAudio::Role::Second);
  first->useDecodedSounds(o_.decodedSoundFolder);
  second->useDecodedSounds(o_.decodedSoundFolder);
  audio = std::move(first);
  secondAudio = std::move(second);
  // Kept before the host moves into the bridge, where the wrappers below hide its real type.
  host_ = host.get();
  std::unique_ptr<engine::HostBridge> bridge = std::move(host);
  if (recorder_) {
    bridge = std::make_unique<RecordingHost>(std::move(bridge), *recorder_);
    s.setClock(std::make_unique<RecordingClock>(std::move(realClock_), *recorder_));
  } else {
    s.setClock(std::move(realClock_));
  }
  // The log goes outside the recorder: a call from the game passes the log, then the recorder,
  // then the desktop host.
  if (log_) {
    bridge = std::make_unique<LoggedHost>(std::move(bridge), *log_);
    if (analytics) analytics = std::make_unique<LoggedAnalytics>(std::move(analytics), *log_);
    audio = std::make_unique<LoggedAudio>(std::move(audio), log_->audio);
    secondAudio = std::make_unique<LoggedAudio>(std::move(secondAudio), log_->secondAudio);
  }
  s.setHost(std::move(bridge));
  if (analytics) s.setAnalytics(std::move(analytics));
  s.setAudio(std::move(audio));
  s.setSecondAudio(std::move(secondAudio));
  useLinks(std::make_unique<SpawnLinkOpener>());
}

void WindowGame::useLinks(std::unique_ptr<engine::LinkOpener> links) {
  if (log_) links = std::make_unique<LoggedLinks>(std::move(links), *log_);
  engine::services().setLinks(std::move(links));
}

// Belongs before start(), because installServices() adds the log's wrappers only if log_ exists,
// and they refer to this very object.
void WindowGame::keepLog() { log_ = std::make_unique<ServiceLog>(); }

nlohmann::json WindowGame::takeLog() {
  if (!log_) return nlohmann::json::object();
  gameLog_.add(log_->take());
  return gameLog_.take();
}

// Each early return leaves started_ false, so finish() then does nothing.
bool WindowGame::start(std::string& why) {
  // A launch starts from a fresh process state and the one seeded generator, as the driver's.
  startFreshProcess(o_.seed);
  if (!o_.look.empty()) {
    // Read before the window opens, so a bad look ends the launch without showing one.
    const LookRead look = readLookCodeOrPicture(o_.look);
    if (!look.items) {
      why = "--look: " + look.reason;
      return false;
    }
    keepLookForNextPlayScreen(*look.items);
  }
  auto host = std::make_unique<DesktopHost>(devicePixels(o_), !o_.offline);
  // The band above the game's picture holds the host's top banners, one banner tall.
  if (!window_.open(devicePixels(o_), host->bannerHeightPx(), o_, why)) return false;
  if (!o_.recordPath.empty()) {
    // An earlier recording at this path is overwritten. Binary mode keeps the line ends the same
    // on every platform.
    recordFile_.open(o_.recordPath, std::ios::binary | std::ios::trunc);
    if (!recordFile_) {
      why = "cannot write the recording '" + o_.recordPath + "'";
      return false;
    }
    // The clock is read here because installServices() moves it into the services.
    recorder_ = std::make_unique<ScriptRecorder>(recordFile_, realClock_->nowMillis());
  }
  const std::string storePath = storePathFor(o_.storePath);
  installServices(storePath, std::move(host));
  // After the services: without a system font, the host's panels take the content's.
  overlay_ = std::make_unique<HostOverlayView>(hostFontPath());
  RecordingHeader header;
  if (recorder_) {
    header.seed = o_.seed;
    header.window = devicePixels(o_);
    // Copied before the app launches, so the recording holds the save as the game finds it.
    header.save = copySave(storePath);
  }

  auto& director = engine::Director::getInstance();
  director.setFrameSize(devicePixels(o_));
  app_ = std::make_unique<GameApplication>();
  app_->applicationDidFinishLaunching();
  // The first scene takes over at the next frame, as on the phone (and in the driver).
  director.stepFrame();
  // Callbacks from the launch and the first frame are taken together here, so they go with the
  // launch and not with the first stepFrame().
  auto delivered = engine::hostCallbacks().takeDelivered();
  if (recorder_) recorder_->launched(header, delivered);
  if (log_) log_->noteCallbacks(std::move(delivered));
  SDL_StartTextInput();
  // Set last: until here, running(), draw() and finish() treat the game as not launched.
  started_ = true;
  return true;
}

// An empty answer covers no store path, no file there yet and a failed copy; none of them stops
// the recording.
std::string WindowGame::copySave(const std::string& storePath) const {
  std::error_code ec;
  if (storePath.empty() || !fs::is_regular_file(storePath, ec)) return {};
  const std::string copy = o_.recordPath + ".save.sqlite";
  std::string why;
  if (!engine::copyStoreFile(storePath, copy, why)) {
    engine::debugLog("Recording: the save could not be copied (" + why +
                     "); the replay starts from a fresh store");
    return {};
  }
  // Only the name is kept, so the recording and its copy can move together: runs/a.txt gets
  // runs/a.txt.save.sqlite, noted as a.txt.save.sqlite.
  return fs::path(copy).filename().string();
}

bool WindowGame::running() const {
  const auto& director = engine::Director::getInstance();
  // started_ and finished_ are tested first, because host_ is null before the services are
  // installed and after finish().
  return started_ && !finished_ && !closed_ && !host_->quitRequested() &&
         !director.isEndRequested();
}

void WindowGame::advance(double realSeconds) {
  // The notice runs on real time, so it also fades in the background, where no frames are stepped.
  lookNoticeLeft_ = std::max(0.0, lookNoticeLeft_ - realSeconds);
  if (background_) {
    // Time in the background is dropped, not fed to the frame clock, so coming back does not owe a
    // burst of frames.
    frames_.reset();
    return;
  }
  // A slow pass may owe several frames, about 6 for 0.1 s. running() is asked before each, since
  // any of them may end the game.
  for (int n = frames_.advance(realSeconds); n > 0 && running(); --n) stepFrame();
}

void WindowGame::stepFrames(int n) {
  if (background_) return;
  for (; n > 0 && running(); --n) stepFrame();
}

// The unit is opened before the host and director move, so what they cause falls inside it, and
// endFrame() closes it with the callbacks. The recorder reads the list before the log takes it
// over.
void WindowGame::stepFrame() {
  if (recorder_) recorder_->beginUnit();
  host_->advanceFrame();
  engine::Director::getInstance().stepFrame();
  // Taken every frame, so the list of delivered callbacks does not grow for the whole run.
  auto delivered = engine::hostCallbacks().takeDelivered();
  if (recorder_) recorder_->endFrame(delivered);
  if (log_) log_->noteCallbacks(std::move(delivered));
}

// The order matters: the final state is recorded while the game still exists, then the process
// state, the app and the services go. Setting finished_ first makes a second call, such as the
// destructor's, return at once.
void WindowGame::finish() {
  if (finished_ || !started_) return;
  finished_ = true;
  SDL_StopTextInput();
  if (recorder_) recorder_->finish(gameStateJson());
  engine::resetProcessState();
  app_.reset();
  // Drops the installed host and the wrappers while recorder_ and log_, which they refer to, are
  // still alive.
  engine::services().resetToHeadless();
  host_ = nullptr;
}

}  // namespace desktop
