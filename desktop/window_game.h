// The game in a window, in the three pieces the window loop runs: input (SDL events to the
// game, window_input.cpp), frames (fixed 1/60 s steps of game time over real time, as the
// driver steps them) and drawing (window_draw.cpp). With a recording file, the game's input,
// host and wall clock are recorded as a driver script while it plays.
#pragma once

#include <SDL.h>

#include <deque>
#include <fstream>
#include <memory>
#include <string>

#include "desktop/desktop_options.h"
#include "desktop/frame_clock.h"
#include "desktop/frame_phases.h"
#include "desktop/game_window.h"
#include "engine/clock.h"
#include "engine/link_opener.h"
#include "script/game_log.h"

class GameApplication;
class ScriptRecorder;
class ServiceLog;

namespace desktop {

class DesktopHost;
class HostOverlayView;

class WindowGame {
 public:
  // `realClock`: the wall clock of the world outside (a test moves its own by hand).
  WindowGame(DesktopOptions options, std::unique_ptr<engine::WallClock> realClock);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Opens the window, installs the desktop's services, starts a recording and launches the
  // game; false with `why`. SDL's video must be up (SdlVideo).
  bool start(std::string& why);

  // Input: one SDL event.
  void handleEvent(const SDL_Event& e);
  // Frames: `realSeconds` passed; steps the whole frames owed (none in the background).
  void advance(double realSeconds);
  // `n` frames stepped at once, whatever the real time (a test moving game time on fast).
  void stepFrames(int n);
  // One pass of a loop whose every frame must stay short, on a thread that also decodes the
  // pictures (the browser's): game time moves on by `realSeconds` (advance()) unless the last
  // pass was held, then the frame is drawn if all its pictures are decoded within `timeLeft`,
  // and the time left decodes the pictures wanted ahead, then looks up the content's pictures
  // for the screens to come (engine::AssetCatalog::lookUpAhead). Otherwise the pass is held: nothing is
  // drawn (the window keeps its last picture), game time waits, and the next pass goes on
  // decoding. True when drawn.
  bool playFrame(double realSeconds, const rendering::TimeLeft& timeLeft);
  // The last pass was held, waiting for its pictures.
  [[nodiscard]] bool held() const { return held_; }
  // Drawing: the scene, the host's panels (the top banners in the band above the game's
  // picture, the rest over it) and, when shown, the frame times.
  void draw();
  // Renders the captions of every row of top banners the host can show: the caption font's
  // face opened at their size and their glyphs made, outside any frame. The first screen's
  // banners then draw from the text cache.
  void prepareTopBanners();
  // The work of the last pass of the loop, for the frame-time overlay.
  void noteFrameTime(float ms);
  // From now on each playFrame() times its phases on `nowMs` (milliseconds; the page's clock);
  // lastPhases() has the last pass's.
  void timePhases(std::function<double()> nowMs) { phases_.use(std::move(nowMs)); }
  [[nodiscard]] const FramePhases& lastPhases() const { return phases_.last(); }

  // Until the window closes, the game quits (its own end, or the quit dialog), or close().
  [[nodiscard]] bool running() const;
  // The window is closed (an interrupt does the same).
  void close() { closed_ = true; }
  // Ends the game however it ended: the recording gets its last frames and the final state.
  void finish();

  // Before start(): the game keeps the driver's `dump log` of its services (the browser's test
  // mode), taken with takeLog() as one `dump log` object.
  void keepLog();
  [[nodiscard]] nlohmann::json takeLog();
  // Replaces the opener of links (after start()); the log keeps its links too.
  void useLinks(std::unique_ptr<engine::LinkOpener> links);

  [[nodiscard]] DesktopHost& host() { return *host_; }
  [[nodiscard]] const GameWindow& window() const { return window_; }

 private:
  void installServices(const std::string& storePath, std::unique_ptr<DesktopHost> host);
  // The save copied beside the recording; its file name, or empty when there is none.
  [[nodiscard]] std::string copySave(const std::string& storePath) const;
  void stepFrame();
  // Hands one input event to the game as a unit of the recording, with its script line.
  template <class Deliver>
  void deliver(const std::string& line, Deliver&& toGame);
  void setBackground(bool on);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void handleKeyUp(const SDL_KeyboardEvent& key);
  // F6 and the band's button: the look on the play or results screen into the pictures folder.
  void saveLook();
  void drawLookButton(float scale);

  DesktopOptions o_;
  std::unique_ptr<engine::WallClock> realClock_;
  GameWindow window_;
  std::unique_ptr<HostOverlayView> overlay_;
  std::ofstream recordFile_;
  std::unique_ptr<ScriptRecorder> recorder_;
  std::unique_ptr<ServiceLog> log_;  // keepLog(): what the taps over the services recorded
  GameLog gameLog_;
  DesktopHost* host_ = nullptr;  // owned by the installed services
  std::unique_ptr<GameApplication> app_;
  FrameClock frames_;
  std::deque<float> frameMs_;
  PhaseTimer phases_;
  bool started_ = false;
  bool finished_ = false;
  bool closed_ = false;
  bool background_ = false;
  bool minimised_ = false;
  bool touching_ = false;
  bool backToGame_ = false;  // the back key's press went to the game, so its release does too
  bool showFrameTimes_ = false;
  bool held_ = false;
  int shots_ = 0;
  // What the window says after a look is saved, for two seconds of real time.
  std::string lookNotice_;
  double lookNoticeLeft_ = 0.0;
};

}  // namespace desktop
