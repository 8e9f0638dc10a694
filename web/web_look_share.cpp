/*
 * Carries looks between the page's script and the game through C functions the script calls.
 * Saving checks that a look is shown, writes its picture and answers with JSON; wearing decodes a
 * code and keeps its items for later. The JSON answers share one string, so the script must copy a
 * reply before asking for another.
 */
#include "web/web_look_share.h"

#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "desktop/look_saving.h"
#include "engine/json_text.h"
#include "play/look_code.h"
#include "play/look_dressing.h"
#include "script/look_files.h"

namespace web {
namespace {

engine::Rect g_button;
std::string g_answer;  // the last answer handed to the page, alive until the next

// Stored at namespace scope because a pointer into a local string would dangle once the call
// returned.
const char* answer(const nlohmann::json& j) {
  g_answer = engine::jsonLine(j);
  return g_answer.c_str();
}

}  // namespace

// An unreadable code returns before anything is kept, so it replaces no look.
void wearLookFromPage(const std::string& code) {
  if (code.empty()) return;
  const LookCodeRead read = readLookCode(code);
  if (!read.items) {
    std::printf("Wardrobe Duel: the look in the address is not worn: %s\n", read.reason.c_str());
    return;
  }
  keepLookForNextPlayScreen(*read.items);
  std::printf("Wardrobe Duel: the look in the address is worn on the next play screen\n");
}

void placeLookButton(engine::Rect canvasPixels) { g_button = canvasPixels; }

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE int wardrobe_look_shown() { return desktop::lookShownNow() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* wardrobe_save_look() {
  if (!desktop::lookShownNow()) {
    return web::answer({{"error", "A look is saved from the play or results screen"}});
  }
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string name = desktop::datedLookName(now.count());
  std::error_code ec;
  // With `ec` a filesystem failure is not thrown; a folder already there is no error.
  std::filesystem::create_directories(web::kLookFolder, ec);
  const std::string path = std::string(web::kLookFolder) + "/" + name;
  // Read once, so the picture and the answer's code describe the same look.
  const LookItems look = currentLook();
  if (const auto why = saveLookPicture(look, path)) {
    return web::answer({{"error", "Look not saved: " + *why}});
  }
  return web::answer({{"file", path}, {"name", name}, {"code", lookCode(look)}});
}

// A std::string cannot be built from null, so null becomes empty text, which is ignored silently.
EMSCRIPTEN_KEEPALIVE void wardrobe_wear_look(const char* code) {
  web::wearLookFromPage(code == nullptr ? std::string() : std::string(code));
}

EMSCRIPTEN_KEEPALIVE const char* wardrobe_look_button() {
  const engine::Rect& r = web::g_button;
  return web::answer({{"x", r.origin.x}, {"y", r.origin.y}, {"w", r.size.width},
                      {"h", r.size.height}});
}

}  // extern "C"
