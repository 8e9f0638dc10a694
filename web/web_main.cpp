// `wardrobe` in the browser: the desktop's window game stepped from the browser's animation
// frames (the same fixed 1/60 s steps of game time), its saves in the browser's storage, links
// in a new tab, and with `?test` the driver's dumps for the browser test.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/entry_loading_screen.h"
#include "desktop/desktop_host.h"
#include "desktop/look_saving.h"
#include "desktop/window_game.h"
#include "engine/backends/system_clock.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/json_text.h"
#include "engine/services.h"
#include "render/texture_cache.h"
#include "script/scene_dump.h"
#include "script/script_runner.h"
#include "web/web_link_opener.h"
#include "web/web_look_share.h"
#include "web/web_page.h"

namespace {

constexpr int kHoldAtPercent = 99;
// A frame's own work (the game's step, its drawing, the pictures decoded in it) stays under
// 4 ms: the decoding stops at 3 ms from the frame's start, the drawing after it has the rest.
// A frame whose pictures are not all in by then is held (WindowGame::playFrame).
constexpr double kDecodeUntilMs = 3.0;
// The images' budget in a browser tab: a phone's browser gives a page less memory than the
// desktop gives the game. In the browser it binds the images' WebGL textures (held by the
// browser's GPU process): their decoded pixels are freed once uploaded, so the page's own heap
// holds only the picture being decoded.
constexpr std::size_t kImageBudgetBytes = std::size_t{96} << 20;
constexpr const char* kSaveFolder = "/saves";
// Where the page puts the sounds the browser decoded ahead (wardrobe-page.js).
constexpr const char* kDecodedSoundFolder = "/decoded";

struct WebGame {
  web::PageSetup page;
  desktop::SdlVideo video;
  std::unique_ptr<desktop::WindowGame> game;
  double lastMs = 0;
  bool filesReady = false;  // every content file is in the page's file system
  bool testOwnsTime = false;  // the browser test moves game time on and draws (wardrobe_wait)
  std::string answer;       // the last dump handed to the page
  // `?test`: each of the benchmark's frames (wardrobe_play_frame) as its phases, and its whole
  // work on the same clock, until the page takes them.
  std::vector<std::pair<desktop::FramePhases, double>> phaseLog;
};

WebGame* g_game = nullptr;

// The entry loading screen needs only the files fetched before its first frame; the rest comes
// while its bar runs, and the bar waits at its last step until all of it is there, so no later
// screen is built without its pictures.
bool mayStep(const WebGame& w) {
  if (w.filesReady) return true;
  const auto* entry =
      dynamic_cast<const EntryLoadingScreen*>(engine::Director::getInstance().getRunningScene());
  return entry == nullptr || entry->percent() < kHoldAtPercent;
}

// The page's time for the frame that started at `startMs`.
rendering::TimeLeft frameTime(double startMs) {
  return [startMs] { return emscripten_get_now() - startMs < kDecodeUntilMs; };
}

// One frame of the game with `passed` seconds of the page's time gone: stepped, drawn and its
// pictures decoded within the frame's time, or held while they decode. False when the game
// could not go on (the entry loading screen waiting for the content, or the game over).
bool playFrame(WebGame& w, double passed, double startMs) {
  // Held at the bar's last step, the picture stays as it is: the page's time goes to the files.
  if (!mayStep(w) || !w.game->running()) return false;
  w.game->playFrame(passed, frameTime(startMs));
  w.game->noteFrameTime(static_cast<float>(emscripten_get_now() - startMs));
  return true;
}

void frame(void* arg) {
  auto& w = *static_cast<WebGame*>(arg);
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) w.game->handleEvent(e);
  const double now = emscripten_get_now();
  const double passed = (now - w.lastMs) / 1000.0;
  w.lastMs = now;
  if (w.testOwnsTime) return;
  playFrame(w, passed, now);
}

void pushKey(SDL_EventType type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_PushEvent(&e);
}

const char* answer(std::string text) {
  if (g_game == nullptr) return "";
  g_game->answer = std::move(text);
  return g_game->answer.c_str();
}

}  // namespace

extern "C" {

// The browser's back (button or gesture) is the phone's back key.
EMSCRIPTEN_KEEPALIVE void wardrobe_back() {
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  pushKey(SDL_KEYUP, SDLK_ESCAPE);
}

// The page hidden and shown again: the app to the background and back.
EMSCRIPTEN_KEEPALIVE void wardrobe_background(int hidden) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = hidden != 0 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  if (hidden == 0) {
    SDL_Event focus = e;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
  }
}

EMSCRIPTEN_KEEPALIVE void wardrobe_files_ready() {
  if (g_game == nullptr) return;
  g_game->filesReady = true;
  // The catalog remembers the sizes it looked up, a file not there yet among them: it starts
  // again on the whole folder.
  auto& assets = engine::services().assets();
  assets.setRoot(std::string(assets.root()));
}

EMSCRIPTEN_KEEPALIVE const char* wardrobe_dump_state() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  return answer(engine::jsonLine(gameStateJson()));
}

EMSCRIPTEN_KEEPALIVE const char* wardrobe_dump_tree() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  return answer(scene ? engine::jsonLine(dumpTree(*scene)) : std::string("[]"));
}

// What the driver's `dump log` prints, since the last call.
EMSCRIPTEN_KEEPALIVE const char* wardrobe_dump_log() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  return answer(engine::jsonLine(g_game->game->takeLog()));
}

// From now on the page's frames only take the input, and game time moves on only by
// wardrobe_wait: the test drives the game as fast as the page runs it.
EMSCRIPTEN_KEEPALIVE void wardrobe_own_time() {
  if (g_game != nullptr && g_game->page.testHooks) g_game->testOwnsTime = true;
}

// The test's `wait`: game time moved on by `seconds` in the game's own frames at once, drawn
// once at the end when `draw` is set. Held, like the page's own frames, while the entry loading
// screen waits for the content. Answers the seconds stepped.
EMSCRIPTEN_KEEPALIVE double wardrobe_wait(double seconds, int draw) {
  if (g_game == nullptr || !g_game->page.testHooks) return 0;
  auto& w = *g_game;
  const double frame = engine::Director::getInstance().getAnimationInterval();
  int frames = 0;
  for (double left = seconds; left > frame / 2 && mayStep(w) && w.game->running(); left -= frame) {
    w.game->stepFrames(1);
    ++frames;
  }
  if (draw != 0) w.game->draw();
  return frames * frame;
}

// One frame as the page's own frames play it, `seconds` of the page's time gone: the
// benchmark's frames. Answers the game time stepped, or -1 for a frame held while its pictures
// decode (the next goes on with them).
EMSCRIPTEN_KEEPALIVE double wardrobe_play_frame(double seconds) {
  if (g_game == nullptr || !g_game->page.testHooks) return 0;
  auto& w = *g_game;
  const auto& director = engine::Director::getInstance();
  const std::uint64_t before = director.frameCount();
  const double start = emscripten_get_now();
  const bool played = playFrame(w, seconds, start);
  w.phaseLog.emplace_back(played ? w.game->lastPhases() : desktop::FramePhases{},
                          emscripten_get_now() - start);
  if (!played) return 0;
  const auto stepped = static_cast<double>(director.frameCount() - before);
  if (stepped == 0 && w.game->held()) return -1;
  return stepped * director.getAnimationInterval();
}

// The benchmark's frames since the last call, oldest first, each as its phases in milliseconds:
// [step, prepare, draw, present, ahead, whole], the whole frame's work on the same clock (the
// rest of it, past the phases, is the frame-time bookkeeping around them).
EMSCRIPTEN_KEEPALIVE const char* wardrobe_frame_phases() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  auto frames = nlohmann::json::array();
  for (const auto& [p, whole] : g_game->phaseLog) {
    frames.push_back({p.stepMs, p.prepareMs, p.drawMs, p.presentMs, p.aheadMs, whole});
  }
  g_game->phaseLog.clear();
  return answer(engine::jsonLine(frames));
}

// The host's panels (ads, dialogs) with their buttons, in the phone's pixels from the top-left
// of the game's picture, so the test can touch them as a player does.
EMSCRIPTEN_KEEPALIVE const char* wardrobe_dump_host() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  auto panels = nlohmann::json::array();
  for (const desktop::HostPanel& p : g_game->game->host().panels()) {
    auto buttons = nlohmann::json::array();
    for (const desktop::HostButton& b : p.buttons) {
      buttons.push_back({{"id", b.id}, {"x", b.rect.origin.x + b.rect.size.width / 2},
                         {"y", b.rect.origin.y + b.rect.size.height / 2}});
    }
    panels.push_back({{"title", p.title}, {"topBanner", p.topBanner}, {"buttons", buttons}});
  }
  return answer(engine::jsonLine({{"overlay", static_cast<int>(g_game->game->host().overlay())},
                                  {"panels", panels}}));
}

// The decoded images' bytes held against their budget, and the module's memory: its size (it
// never shrinks once grown), what the allocator has taken of it (the peak of the game's heap,
// since it gives nothing back) and what is in use now. For the benchmark's checks.
EMSCRIPTEN_KEEPALIVE const char* wardrobe_image_memory() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  const struct mallinfo heap = mallinfo();
  return answer(engine::jsonLine({{"held", rendering::TextureCache::processBytes()},
                                  {"budget", kImageBudgetBytes},
                                  {"memory", emscripten_get_heap_size()},
                                  {"heapPeak", static_cast<std::size_t>(heap.arena)},
                                  {"heapInUse", static_cast<std::size_t>(heap.uordblks)}}));
}

// Where the game's world is on the canvas: its pixel size, the host's banner band above the
// game's picture, and the visible design area the picture shows.
EMSCRIPTEN_KEEPALIVE const char* wardrobe_canvas_split() {
  if (g_game == nullptr || !g_game->page.testHooks) return "";
  const auto visible = engine::Director::getInstance().getVisibleSize();
  const int band = g_game->game->host().bannerHeightPx();
  nlohmann::json j{{"width", g_game->page.canvasW},
                   {"band", band},
                   {"height", g_game->page.canvasH},
                   {"visibleWidth", visible.width},
                   {"visibleHeight", visible.height}};
  return answer(engine::jsonLine(j));
}

}  // extern "C"

int main() {
  engine::setDebugLogEcho(true);
  static WebGame w;
  w.page = web::readPageSetup();
  if (!w.video.ok()) {
    std::fprintf(stderr, "wardrobe: no canvas: %s\n", SDL_GetError());
    return 1;
  }
  // The game draws flat pictures one over another: the canvas needs no depth buffer, which
  // would take a screen's worth of memory beside it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  desktop::DesktopOptions o;
  // The band for the host's top banners sits above the game's picture: the two fill the screen.
  const int band =
      desktop::DesktopHost({static_cast<float>(w.page.canvasW), static_cast<float>(w.page.canvasH)},
                           true)
          .bannerHeightPx();
  o.windowW = w.page.canvasW;
  o.windowH = std::max(1, w.page.canvasH - band);
  o.zoom = 1.f;
  o.seed = w.page.seed;
  o.assetDir = "/content";
  o.imageBudgetBytes = kImageBudgetBytes;
  o.decodedSoundFolder = kDecodedSoundFolder;
  // The page has its own button for saving the look, where the window draws its one.
  o.lookButton = false;
  web::placeLookButton(desktop::lookButtonRect(
      {static_cast<float>(w.page.canvasW), static_cast<float>(band)}));
  if (w.page.durableSaves) {
    o.storePath = std::string(kSaveFolder) + "/saves.sqlite";
  } else {
    o.storePath = "/memory/saves.sqlite";
  }
  w.game = std::make_unique<desktop::WindowGame>(o, std::make_unique<engine::SystemClock>());
  if (w.page.testHooks) {
    w.game->keepLog();
    w.game->timePhases(emscripten_get_now);
  }
  std::string why;
  if (!w.game->start(why)) {
    std::fprintf(stderr, "wardrobe: %s\n", why.c_str());
    return 1;
  }
  // Before the first frame, outside the game's frames: the first font face opened within a
  // frame took it 10 to 20 ms, and the entry loading screen's first frames show the banners.
  w.game->prepareTopBanners();
  w.game->useLinks(std::make_unique<web::TabLinkOpener>());
  g_game = &w;
  w.lastMs = emscripten_get_now();
  emscripten_set_main_loop_arg(frame, &w, 0, false);
  return 0;
}
