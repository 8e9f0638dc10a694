/*
 * Plays a recording through runScriptStream() while a window follows it by two callbacks: one
 * opens the window once the session exists, the other takes events, draws and paces. The callbacks
 * share windowOpen and closed by reference with the function that made them, so they must not
 * outlive its call. Real pacing is added by a wrapper that holds SDL for the length of the replay.
 */
#include "desktop/window_replay.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <string>

#include "desktop/game_window.h"
#include "render/sdl_context.h"
#include "script/script_file.h"

namespace desktop {

int runWindowReplay(const DesktopOptions& o, const std::function<void(double)>& pace) {
  std::ifstream in(o.replayPath, std::ios::binary);
  if (!in) {
    std::cerr << "wardrobe: cannot read the recording '" << o.replayPath << "'\n";
    return 2;
  }
  GameWindow window;
  bool windowOpen = false;
  bool closed = false;
  ScriptRunOptions run;
  run.session.assetDir = o.assetDir;
  run.check = true;
  // The window takes the recording's phone size, known once its header is read.
  run.launched = [&](HeadlessSession& session) {
    std::string why;
    // The driver's host shows no banners: the window keeps no band for them.
    windowOpen = window.open(session.options().window, 0, o, why);
    if (!windowOpen) std::cerr << "wardrobe: " << why << "\n";
  };
  run.afterFrame = [&] {
    if (!windowOpen) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      if (e.type == SDL_QUIT) {
        closed = true;
        return false;
      }
    }
    window.drawScene();
    window.present();
    pace(1.0 / 60.0);
    return true;
  };
  const int status = runScriptStream(in, o.replayPath, run, std::cout, std::cerr);
  if (status == 0 && windowOpen && !closed) std::cerr << "wardrobe: the replay ended in the recorded state\n";
  // A window that never opened turns status 0 into 1; a failure keeps its own number, so 2 stays
  // 2.
  return windowOpen || status != 0 ? status : 1;
}

int replayInWindow(const DesktopOptions& o) {
  int status = 1;
  {
    SdlVideo video;
    if (!video.ok() || !rendering::hasDisplay()) {
      std::cerr << "wardrobe: no display could be opened\n";
      SDL_Quit();
      return 1;
    }
    const Uint64 perSecond = SDL_GetPerformanceFrequency();
    Uint64 frameStart = SDL_GetPerformanceCounter();
    status = runWindowReplay(o, [&](double seconds) {
      // Unpaced, each frame follows the last as soon as it is presented.
      if (o.unpaced) return;
      const auto frame = static_cast<Uint64>(seconds * static_cast<double>(perSecond));
      const Uint64 spent = SDL_GetPerformanceCounter() - frameStart;
      // The test comes before the unsigned subtraction, which would wrap on a late frame. At
      // 1,000,000 ticks a second a frame is 16,666; with 10,000 spent, 6,666 remain and the sleep
      // is 6 ms.
      if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000 / perSecond));
      // Read again after the sleep, so a late frame is not made up by shortening the next.
      frameStart = SDL_GetPerformanceCounter();
    });
  }
  SDL_Quit();
  return status;
}

}  // namespace desktop
