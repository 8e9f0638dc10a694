#include "desktop/desktop_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace desktop {
namespace {

// A phone screen side in pixels; beyond this no phone exists and surfaces get huge.
constexpr int kMaxSide = 8192;

bool parseInt(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

const char* desktopUsage() {
  return "usage: wardrobe [--window WxH] [--zoom Z] [--store PATH] [--assets DIR] [--offline]\n"
         "                [--software]\n"
         "  --window WxH  the phone's screen in pixels (default 1080x2340)\n"
         "  --zoom Z      window pixels per phone pixel (default: fit the desktop)\n"
         "  --store PATH  the save store file\n"
         "  --assets DIR  the game's content folder\n"
         "  --offline     start without a network (F5 toggles it)\n"
         "  --software    draw with the software renderer\n"
         "keys: Escape back, F3 frame times, F5 network, F12 screenshot (written to the current\n"
         "      folder); typing, Backspace and Enter edit a text field\n";
}

std::optional<std::string> parseDesktopOptions(const std::vector<std::string>& args,
                                               DesktopOptions& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    } else if (a == "--window") {
      const auto v = value();
      if (!v) return "--window needs WxH";
      const auto x = v->find('x');
      int w = 0, h = 0;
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
      const auto r = std::from_chars(v->data(), v->data() + v->size(), z);
      if (r.ec != std::errc() || r.ptr != v->data() + v->size() || !std::isfinite(z) || z <= 0.f ||
          z > 4.f) {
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
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  return std::nullopt;
}

float fitZoom(const DesktopOptions& o, int usableW, int usableH) {
  if (o.zoom) return *o.zoom;
  if (usableW <= 0 || usableH <= 0) return 0.4f;
  const float z = std::min(static_cast<float>(usableW) / static_cast<float>(o.windowW),
                           static_cast<float>(usableH) / static_cast<float>(o.windowH));
  return std::clamp(z, 0.05f, 1.f);
}

}  // namespace desktop
