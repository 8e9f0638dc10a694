#include "desktop/window_loop.h"

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "desktop/analytics_file.h"
#include "desktop/desktop_host.h"
#include "desktop/host_overlay_view.h"
#include "desktop/link_opener.h"
#include "desktop/mixer_audio.h"
#include "desktop/save_location.h"
#include "desktop/scene_renderer.h"
#include "desktop/screenshot.h"
#include "desktop/sdl_context.h"
#include "desktop/window_mapping.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/input.h"
#include "engine/services.h"
#include "engine/text_metrics.h"

#ifndef WARDROBE_DEFAULT_ASSET_DIR
#define WARDROBE_DEFAULT_ASSET_DIR ""
#endif

namespace desktop {
namespace {

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlWindow() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
  }
};

// The text field the player is typing into, if any.
engine::EditBox* editingBox(engine::Node& n) {
  if (n.kind() == engine::NodeKind::EditBox) {
    auto& box = static_cast<engine::EditBox&>(n);
    if (box.isEditing()) return &box;
  }
  for (const auto& child : n.getChildren()) {
    if (engine::EditBox* b = editingBox(*child)) return b;
  }
  return nullptr;
}

// Where the saves go; empty when no folder can be made.
std::string storePathFor(const DesktopOptions& o) {
  if (!o.storePath.empty()) return o.storePath;
  const std::string folder = defaultSaveFolder(processEnv);
  if (!ensureFolder(folder)) return {};
  return (std::filesystem::path(folder) / kStoreFileName).string();
}

// Installs the desktop's services; the host is returned for the loop to drive.
DesktopHost* installServices(const DesktopOptions& o, const std::string& storePath) {
  auto& s = engine::services();
  s.assets().setRoot(o.assetDir.empty() ? std::string(WARDROBE_DEFAULT_ASSET_DIR) : o.assetDir);
  s.setClock(std::make_unique<engine::SystemClock>());
  s.setText(engine::makeFreeTypeMetrics());
  if (!storePath.empty()) {
    s.setStore(engine::openSqliteStore(storePath));
    const auto folder = std::filesystem::path(storePath).parent_path();
    s.setAnalytics(std::make_unique<JsonLinesAnalytics>((folder / kAnalyticsFileName).string()));
  } else {
    engine::debugLog("No save folder: progress of this run is not kept");
  }
  auto device = MixerDevice::open();
  s.setAudio(std::make_unique<MixerAudio>(device, MixerAudio::Role::First));
  s.setSecondAudio(std::make_unique<MixerAudio>(device, MixerAudio::Role::Second));
  s.setLinks(std::make_unique<SpawnLinkOpener>());
  auto host = std::make_unique<DesktopHost>(
      engine::Size(static_cast<float>(o.windowW), static_cast<float>(o.windowH)), !o.offline);
  DesktopHost* raw = host.get();
  s.setHost(std::move(host));
  return raw;
}

}  // namespace

int runWindowGame(const DesktopOptions& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wardrobe: no display could be opened: %s\n", SDL_GetError());
    return 1;
  }
  if (!hasDisplay()) {
    std::fprintf(stderr, "wardrobe: no display could be opened (DISPLAY and WAYLAND_DISPLAY reach none)\n");
    SDL_Quit();
    return 1;
  }
  ensureRenderLibraries();
  engine::setDebugLogEcho(true);

  SDL_Rect usable{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float zoom = fitZoom(o, usable.w, usable.h);
  const int winW = std::max(1, static_cast<int>(static_cast<float>(o.windowW) * zoom));
  const int winH = std::max(1, static_cast<int>(static_cast<float>(o.windowH) * zoom));

  int exitCode = 0;
  {
    SdlWindow w;
    w.window = SDL_CreateWindow("Wardrobe Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                winW, winH, 0);
    if (w.window == nullptr) {
      std::fprintf(stderr, "wardrobe: no window: %s\n", SDL_GetError());
      SDL_Quit();
      return 1;
    }
    if (!o.softwareRenderer) {
      w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (w.renderer == nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (w.renderer == nullptr) {
      std::fprintf(stderr, "wardrobe: no renderer: %s\n", SDL_GetError());
      SDL_Quit();
      return 1;
    }

    DesktopHost* host = installServices(o, storePathFor(o));
    auto& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(static_cast<float>(o.windowW), static_cast<float>(o.windowH)));

    {
      GameApplication app;
      app.applicationDidFinishLaunching();

      SceneRenderer scene(w.renderer);
      HostOverlayView overlayView(hostFontPath());
      std::deque<float> frameMs;
      bool showFrameTimes = false;
      bool background = false;
      bool minimised = false;
      bool touching = false;
      bool backToGame = false;
      int shots = 0;
      const Uint64 perSecond = SDL_GetPerformanceFrequency();
      const Uint64 frameTicks = perSecond / 60;
      Uint64 nextFrame = SDL_GetPerformanceCounter();

      auto toWorld = [&](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(w.window, &ww, &wh);
        return windowToWorld(x, y, ww, wh, director.getVisibleSize());
      };
      auto toDevice = [&](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(w.window, &ww, &wh);
        return windowToDevice(x, y, ww, wh,
                              engine::Size(static_cast<float>(o.windowW), static_cast<float>(o.windowH)));
      };
      auto setBackground = [&](bool on) {
        if (on == background) return;
        background = on;
        if (on) {
          if (touching) director.getEventDispatcher().touchCancelled();
          touching = false;
          app.applicationDidEnterBackground();
        } else {
          app.applicationWillEnterForeground();
        }
      };

      SDL_StartTextInput();
      bool running = true;
      while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
          auto& input = director.getEventDispatcher();
          switch (e.type) {
            case SDL_QUIT:
              running = false;
              break;
            case SDL_WINDOWEVENT:
              if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised = true;
                setBackground(true);
              } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                setBackground(true);
              } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                minimised = false;
                setBackground(false);
              } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !minimised) {
                setBackground(false);
              }
              break;
            case SDL_MOUSEBUTTONDOWN:
              if (e.button.button != SDL_BUTTON_LEFT || background) break;
              if (host->tap(toDevice(e.button.x, e.button.y))) break;
              touching = true;
              input.touchBegan(toWorld(e.button.x, e.button.y));
              break;
            case SDL_MOUSEMOTION:
              if (touching) input.touchMoved(toWorld(e.motion.x, e.motion.y));
              break;
            case SDL_MOUSEBUTTONUP:
              if (e.button.button != SDL_BUTTON_LEFT || !touching) break;
              touching = false;
              input.touchEnded(toWorld(e.button.x, e.button.y));
              break;
            case SDL_TEXTINPUT:
              if (engine::Scene* sc = director.getRunningScene()) {
                if (engine::EditBox* box = editingBox(*sc)) box->insertText(e.text.text);
              }
              break;
            case SDL_KEYDOWN:
              if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN) {
                // The phone's keyboard: delete and done, for the field being edited.
                engine::Scene* sc = director.getRunningScene();
                if (engine::EditBox* box = sc != nullptr ? editingBox(*sc) : nullptr) {
                  if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    box->deleteBackward();
                  } else if (e.key.repeat == 0) {
                    box->endEditing();
                  }
                }
                break;
              }
              if (e.key.repeat != 0) break;
              if (e.key.keysym.sym == SDLK_ESCAPE) {
                // The host's overlays answer the back key first, as on a phone.
                backToGame = !host->backKey();
                if (backToGame) input.keyPressed(engine::KeyCode::Back);
              } else if (e.key.keysym.sym == SDLK_F3) {
                showFrameTimes = !showFrameTimes;
              } else if (e.key.keysym.sym == SDLK_F5) {
                host->setNetwork(!host->network());
                engine::debugLog(host->network() ? "Network on" : "Network off");
              } else if (e.key.keysym.sym == SDLK_F12) {
                if (engine::Scene* sc = director.getRunningScene()) {
                  const std::string path = "wardrobe-" + std::to_string(++shots) + ".png";
                  if (writeScreenshot(*sc, o.windowW, o.windowH, path)) {
                    engine::debugLogf("Screenshot written: %s", path.c_str());
                  }
                }
              }
              break;
            case SDL_KEYUP:
              if (e.key.keysym.sym == SDLK_ESCAPE && backToGame) {
                backToGame = false;
                input.keyReleased(engine::KeyCode::Back);
              }
              break;
            default:
              break;
          }
        }
        if (host->quitRequested() || director.isEndRequested()) running = false;
        if (!running) break;

        const Uint64 start = SDL_GetPerformanceCounter();
        if (!background) {
          host->advanceFrame();
          director.stepFrame();
        }
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        SDL_RenderClear(w.renderer);
        if (engine::Scene* sc = director.getRunningScene()) scene.render(*sc);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
        overlayView.draw(scene, host->panels(), static_cast<float>(outW) / static_cast<float>(o.windowW));
        const float ms = static_cast<float>(SDL_GetPerformanceCounter() - start) * 1000.f /
                         static_cast<float>(perSecond);
        frameMs.push_back(ms);
        if (frameMs.size() > 120) frameMs.pop_front();
        if (showFrameTimes) {
          overlayView.drawFrameTimes(scene, std::vector<float>(frameMs.begin(), frameMs.end()),
                                     host->network());
        }
        SDL_RenderPresent(w.renderer);

        // Frames follow the wall clock at 60 per second; a late frame does not try to catch up.
        nextFrame += frameTicks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < nextFrame) {
          SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / perSecond));
        } else {
          nextFrame = now;
        }
      }
      director.reset();
    }
    engine::services().resetToHeadless();
  }
  SDL_Quit();
  return exitCode;
}

}  // namespace desktop
