// The input piece of the window game: SDL events to the game's input dispatcher (or to the
// host's own overlays first, as on a phone), each recorded as its script line.
#include <chrono>
#include <string>

#include "app/game_application.h"
#include "desktop/banner_band.h"
#include "desktop/desktop_host.h"
#include "desktop/look_saving.h"
#include "desktop/window_game.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "render/screenshot.h"
#include "script/script_recorder.h"
#include "script/script_runner.h"

namespace desktop {
namespace {

engine::EventDispatcher& input() { return engine::Director::getInstance().getEventDispatcher(); }

// The phone keyboard's keys the game hears, by their script names.
struct GameKey {
  SDL_Keycode sdl;
  engine::KeyCode code;
  const char* name;
};
constexpr GameKey kKeyboardKeys[] = {
    {SDLK_RETURN, engine::KeyCode::Enter, "enter"},
    {SDLK_BACKSPACE, engine::KeyCode::Backspace, "backspace"},
};

const GameKey* keyboardKey(SDL_Keycode sym) {
  for (const GameKey& k : kKeyboardKeys) {
    if (k.sdl == sym) return &k;
  }
  return nullptr;
}

}  // namespace

template <class Deliver>
void WindowGame::deliver(const std::string& line, Deliver&& toGame) {
  if (recorder_) recorder_->beginUnit();
  toGame();
  if (recorder_) recorder_->endEvent(line);
}

void WindowGame::setBackground(bool on) {
  if (on == background_) return;
  background_ = on;
  frames_.reset();
  deliver(on ? "background" : "foreground", [&] {
    if (on) {
      // A touch in progress is cancelled when the app leaves the screen, as on the phone.
      input().touchCancelled();
      touching_ = false;
      app_->applicationDidEnterBackground();
    } else {
      app_->applicationWillEnterForeground();
    }
  });
}

void WindowGame::handleEvent(const SDL_Event& e) {
  if (!running()) return;
  switch (e.type) {
    case SDL_QUIT:
      close();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        minimised_ = true;
        setBackground(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        setBackground(true);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
        minimised_ = false;
        setBackground(false);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !minimised_) {
        setBackground(false);
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT || background_) break;
      if (window_.inBand(e.button.y)) {
        // The window's own button at the band's end saves the look; it draws over the banners.
        if (o_.lookButton &&
            lookButtonRect(window_.bandSize()).containsPoint(window_.toBand(e.button.x, e.button.y))) {
          saveLook();
          break;
        }
        // The rest of the band is the host's: a click on a banner is the tap the host hears on it.
        const PlacedPanels placed = placePanels(host_->panels(), window_.bandSize());
        if (auto at = bandToHost(placed.band, window_.toBand(e.button.x, e.button.y))) {
          host_->tap(*at);
        }
        break;
      }
      // Over the game's picture the host takes taps only while its overlay is open: its top
      // banners are in the band now, so the game's top bar is the game's.
      if (host_->overlay() != HostOverlay::None &&
          host_->tap(window_.toDevice(e.button.x, e.button.y))) {
        break;
      }
      touching_ = true;
      const auto p = ScriptRecorder::scriptPoint(window_.toWorld(e.button.x, e.button.y));
      deliver("down " + p.text, [&] { input().touchBegan(p.world); });
      break;
    }
    case SDL_MOUSEMOTION: {
      if (!touching_) break;
      const auto p = ScriptRecorder::scriptPoint(window_.toWorld(e.motion.x, e.motion.y));
      deliver("move " + p.text, [&] { input().touchMoved(p.world); });
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT || !touching_) break;
      touching_ = false;
      const auto p = ScriptRecorder::scriptPoint(window_.toWorld(e.button.x, e.button.y));
      deliver("up " + p.text, [&] { input().touchEnded(p.world); });
      break;
    }
    case SDL_TEXTINPUT: {
      // The engine hands typed text to the field being edited, if any.
      const std::string text = e.text.text;
      deliver("text " + quoteScriptWord(text), [&] { input().textInput(text); });
      break;
    }
    case SDL_KEYDOWN:
      handleKeyDown(e.key);
      break;
    case SDL_KEYUP:
      handleKeyUp(e.key);
      break;
    default:
      break;
  }
}

void WindowGame::handleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (const GameKey* k = keyboardKey(sym)) {
    // Delete repeats while held, as a phone keyboard's does; done does not.
    if (key.repeat != 0 && k->code != engine::KeyCode::Backspace) return;
    deliver(std::string("key ") + k->name + " down", [&] { input().keyPressed(k->code); });
    return;
  }
  if (key.repeat != 0) return;
  if (sym == SDLK_ESCAPE) {
    // The host's overlays answer the back key first, as on a phone.
    backToGame_ = !host_->backKey();
    if (backToGame_) deliver("key back down", [] { input().keyPressed(engine::KeyCode::Back); });
  } else if (sym == SDLK_F3) {
    showFrameTimes_ = !showFrameTimes_;
  } else if (sym == SDLK_F5) {
    host_->setNetwork(!host_->network());
    engine::debugLog(host_->network() ? "Network on" : "Network off");
  } else if (sym == SDLK_F6 && o_.lookButton) {
    saveLook();
  } else if (sym == SDLK_F12) {
    if (engine::Scene* sc = engine::Director::getInstance().getRunningScene()) {
      const std::string path = "wardrobe-" + std::to_string(++shots_) + ".png";
      if (writeScreenshot(*sc, o_.windowW, o_.windowH, path)) {
        engine::debugLogf("Screenshot written: %s", path.c_str());
      }
    }
  }
}

void WindowGame::saveLook() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const LookSaved saved = saveLookToPictures(now.count());
  engine::debugLog(saved.message);
  lookNotice_ = saved.message;
  lookNoticeLeft_ = 2.0;
}

void WindowGame::handleKeyUp(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (const GameKey* k = keyboardKey(sym)) {
    deliver(std::string("key ") + k->name + " up", [&] { input().keyReleased(k->code); });
  } else if (sym == SDLK_ESCAPE && backToGame_) {
    backToGame_ = false;
    deliver("key back up", [] { input().keyReleased(engine::KeyCode::Back); });
  }
}

}  // namespace desktop
