#include "web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace web {
namespace {

// The page script (wardrobe-page.js) reads the address and mounts the saves before main().
EM_JS(double, pageSeed, (), { return Module.wardrobePage ? Module.wardrobePage.seed : 1; });
EM_JS(int, pageTestHooks, (), { return Module.wardrobePage && Module.wardrobePage.test ? 1 : 0; });
EM_JS(int, pageDurableSaves, (), {
  return Module.wardrobePage && Module.wardrobePage.durable ? 1 : 0;
});

}  // namespace

PageSetup readPageSetup() {
  PageSetup p;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  // The phone is held upright: a landscape screen gets the portrait game fitted inside it.
  const double w = std::min(cssW, cssH), h = std::max(cssW, cssH);
  if (w >= 1 && h >= 1) {
    p.canvasW = static_cast<int>(std::lround(w * ratio));
    p.canvasH = static_cast<int>(std::lround(h * ratio));
  }
  const double seed = pageSeed();
  if (seed >= 0 && seed < 1.8e19) p.seed = static_cast<std::uint64_t>(seed);
  p.testHooks = pageTestHooks() != 0;
  p.durableSaves = pageDurableSaves() != 0;
  return p;
}

}  // namespace web
