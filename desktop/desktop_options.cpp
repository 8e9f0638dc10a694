/*
 * Turns the command line into a DesktopOptions and works out how large the window is drawn. The
 * parser walks the arguments once, writing each value into the caller's struct, and stops at the
 * first bad one with a message for the user. Checks on combinations of options run only after that
 * walk, so the order of the arguments does not matter to them. The zoom is a separate, later step
 * that reads the finished options together with the desktop space the caller measured.
 */
#include "desktop/desktop_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/number_text.h"

namespace desktop {
namespace {

// A phone screen side in pixels; beyond this no phone exists and surfaces get huge.
constexpr int kMaxSide = 8192;

// The whole text must be a number: from_chars stops at the first character it cannot use, so "12a"
// parses as 12 but fails the end-pointer test. A minus sign is accepted, which leaves range checks
// to the caller.
bool parseInt(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The defaults quoted here are plain text, so a change to the window size or seed in
// DesktopOptions has to be repeated by hand.
const char* desktopUsage() {
  return "usage: wardrobe [--window WxH] [--zoom Z] [--store PATH] [--assets DIR] [--offline]\n"
         "                [--software] [--seed N] [--record FILE | --replay FILE [--unpaced]]\n"
         "                [--look FILE.png|CODE]\n"
         "       wardrobe [--store PATH] --export-save FILE | --import-save FILE\n"
         "  --window WxH        the phone's screen in pixels (default 1080x2340)\n"
         "  --zoom Z            window pixels per phone pixel (default: fit the desktop)\n"
         "  --store PATH        the save store file\n"
         "  --assets DIR        the game's content folder\n"
         "  --offline           start without a network (F5 toggles it)\n"
         "  --software          draw with the software renderer\n"
         "  --seed N            the random generator's seed (default 1)\n"
         "  --record FILE       write the game as a wardrobe-driver script while playing (the\n"
         "                      save it starts from is copied to FILE.save.sqlite)\n"
         "  --replay FILE       play a recording back in the window and compare its end\n"
         "  --unpaced           replay without waiting for real time between frames\n"
         "  --export-save FILE  write every saved key with its type and value as JSON\n"
         "  --import-save FILE  replace the saved game with a checked JSON file\n"
         "  --look FILE.png|CODE  a look picture or code, ready to wear on the next play screen\n"
         "keys: Escape back, F3 frame times, F5 network, F6 save the look (on the play and\n"
         "      results screens, into the pictures folder), F12 screenshot (written to the\n"
         "      current folder); typing, Backspace and Enter edit a text field\n";
}

std::optional<std::string> parseDesktopOptions(const std::vector<std::string>& args,
                                               DesktopOptions& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value it returns, so the loop does not then read that value as an option.
    // Call it once per option.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--offline") {
      out.offline = true;
    } else if (a == "--software") {
      out.softwareRenderer = true;
    } else if (a == "--unpaced") {
      out.unpaced = true;
    } else if (a == "--window") {
      const auto v = value();
      if (!v) return "--window needs WxH";
      const auto x = v->find('x');
      int w = 0, h = 0;
      // The npos test comes first, so the substr calls run only with a real separator. "1080x"
      // fails on its empty second half and "1x2x3" on the second "x". Parsing into locals keeps
      // the previous size when the text is refused.
      if (x == std::string::npos || !parseInt(std::string_view(*v).substr(0, x), w) ||
          !parseInt(std::string_view(*v).substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxSide ||
          h > kMaxSide) {
        return "--window wants two sizes from 1 to 8192 like 1080x2340, not '" + *v + "'";
      }
      out.windowW = w;
      out.windowH = h;
    } else if (a == "--zoom") {
      const auto v = value();
      if (!v) return "--zoom needs a number";
      float z = 0.f;
      // NaN would pass both range comparisons, since each is false for it, so isfinite has to
      // reject it.
      if (!engine::parseNumberText(*v, z) || !std::isfinite(z) || z <= 0.f || z > 4.f) {
        return "--zoom wants a number above 0 and at most 4, not '" + *v + "'";
      }
      out.zoom = z;
    } else if (a == "--store") {
      const auto v = value();
      if (!v || v->empty()) return "--store needs a file path";
      out.storePath = *v;
    } else if (a == "--assets") {
      const auto v = value();
      if (!v || v->empty()) return "--assets needs a folder";
      out.assetDir = *v;
    } else if (a == "--seed") {
      const auto v = value();
      // The unsigned target makes from_chars refuse a minus sign, and a number too large for 64
      // bits comes back as an error. A missing value is given an error result too, so all cases
      // share one message.
      const auto r = v ? std::from_chars(v->data(), v->data() + v->size(), out.seed)
                       : std::from_chars_result{nullptr, std::errc::invalid_argument};
      if (!v || r.ec != std::errc() || r.ptr != v->data() + v->size()) {
        return "--seed wants a whole number of 0 or more";
      }
    } else if (auto* file = a == "--record"        ? &out.recordPath
                            : a == "--replay"      ? &out.replayPath
                            : a == "--export-save" ? &out.exportPath
                            : a == "--import-save" ? &out.importPath
                            : a == "--look"        ? &out.look
                                                   : nullptr) {
      // Here file points at the field belonging to the option; a name that matches none gives a
      // null pointer and falls to the unknown-argument branch.
      const auto v = value();
      if (!v || v->empty()) return a + " needs a file";
      *file = *v;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  if (out.unpaced && out.replayPath.empty()) return "--unpaced is for a --replay";
  // Each non-empty path adds 1: --replay with --export-save makes 2 and is refused, while --record
  // alone leaves 0 and passes.
  const int modes = !out.replayPath.empty() + !out.exportPath.empty() + !out.importPath.empty();
  if (modes > 1 || (modes == 1 && !out.recordPath.empty())) {
    return "--record, --replay, --export-save and --import-save go one at a time";
  }
  // A recording holds what the player did; a look brought from outside is not part of it.
  if (!out.look.empty() && (modes > 0 || !out.recordPath.empty())) {
    return "--look opens a game to play, not with --record, --replay, --export-save or --import-save";
  }
  return std::nullopt;
}

float fitZoom(const DesktopOptions& o, int usableW, int usableH) {
  // A zoom the user gave skips the cap of 1 below, so it can enlarge the window.
  if (o.zoom) return *o.zoom;
  if (usableW <= 0 || usableH <= 0) return 0.4f;
  // The tighter side decides: 1080x2340 in 1920x1040 gives about 1.78 and 0.44, so 0.44 is used.
  // Both window sizes must be above zero, which the parser ensures for --window.
  const float z = std::min(static_cast<float>(usableW) / static_cast<float>(o.windowW),
                           static_cast<float>(usableH) / static_cast<float>(o.windowH));
  return std::clamp(z, 0.05f, 1.f);
}

}  // namespace desktop
