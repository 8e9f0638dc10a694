#include "desktop/window_loop.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "desktop/game_window.h"
#include "desktop/window_game.h"
#include "engine/backends/system_clock.h"
#include "engine/clock.h"
#include "render/sdl_context.h"

namespace desktop {
namespace {

// Set by Ctrl-C or a termination request; the loop then ends the game as a closed window does.
volatile std::sig_atomic_t g_interrupted = 0;

void onInterrupt(int) { g_interrupted = 1; }

// Catches the signals for the length of the game (installed before SDL starts, so SDL keeps
// its hands off them) and puts the previous handlers back.
class InterruptGuard {
 public:
  InterruptGuard() {
    g_interrupted = 0;
    previousInt_ = std::signal(SIGINT, onInterrupt);
    previousTerm_ = std::signal(SIGTERM, onInterrupt);
  }
  ~InterruptGuard() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

int playInWindow(const DesktopOptions& o) {
  SdlVideo video;
  if (!video.ok()) {
    std::fprintf(stderr, "wardrobe: no display could be opened: %s\n", SDL_GetError());
    return 1;
  }
  if (!rendering::hasDisplay()) {
    std::fprintf(stderr,
                 "wardrobe: no display could be opened (DISPLAY and WAYLAND_DISPLAY reach none)\n");
    return 1;
  }
  WindowGame game(o, std::make_unique<engine::SystemClock>());
  std::string why;
  if (!game.start(why)) {
    std::fprintf(stderr, "wardrobe: %s\n", why.c_str());
    return 1;
  }
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = perSecond / 60;
  Uint64 last = SDL_GetPerformanceCounter();
  while (game.running()) {
    const Uint64 passStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) game.handleEvent(e);
    if (g_interrupted != 0) game.close();
    if (!game.running()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    game.advance(static_cast<double>(now - last) / static_cast<double>(perSecond));
    last = now;
    game.draw();
    const Uint64 done = SDL_GetPerformanceCounter();
    game.noteFrameTime(static_cast<float>(done - passStart) * 1000.f / static_cast<float>(perSecond));
    // Drawing needs no more than the frame rate; the rest of the pass is given back.
    if (done - passStart < frameTicks) {
      SDL_Delay(static_cast<Uint32>((frameTicks - (done - passStart)) * 1000 / perSecond));
    }
  }
  game.finish();
  return 0;
}

}  // namespace

int runWindowGame(const DesktopOptions& o) {
  InterruptGuard interrupts;
  const int status = playInWindow(o);
  SDL_Quit();
  return status;
}

}  // namespace desktop
