/*
 * Paints the host's panels and a frame-time line over the game. draw() scales each panel and its
 * buttons to window pixels, fills them and passes their words to caption(), which centres them.
 * prepare() runs that same path with drawing_ off, so the texts are looked up in the renderer's
 * cache at the same sizes but nothing is painted. drawFrameTimes() stands apart from both and does
 * not consult that flag.
 */
#include "desktop/host_overlay_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>

#include "engine/services.h"

namespace desktop {

using rendering::SceneRenderer;
using rendering::TextImage;
using rendering::TextKey;

namespace {

SDL_Color colorOf(std::uint32_t argb) {
  return {static_cast<Uint8>((argb >> 16) & 0xFFu), static_cast<Uint8>((argb >> 8) & 0xFFu),
          static_cast<Uint8>(argb & 0xFFu), static_cast<Uint8>(argb >> 24)};
}

// Rounds the edges and derives the size from them, so rects that touch still touch after scaling:
// at scale 1.5 a span from 1 to 2 becomes 2 to 3, and its neighbour starts at 3. Rounding the
// width by itself would give 2 and an overlap.
SDL_Rect toWindow(const engine::Rect& r, float s) {
  const int x = static_cast<int>(std::lround(r.minX() * s));
  const int y = static_cast<int>(std::lround(r.minY() * s));
  return {x, y, static_cast<int>(std::lround(r.maxX() * s)) - x,
          static_cast<int>(std::lround(r.maxY() * s)) - y};
}

// Light panels get dark text and dark panels light text.
std::uint32_t textOn(std::uint32_t argb) {
  // Weights of 3, 6 and 1 give a range of 0 to 2550, so the limit of 1500 is a grey of 150; alpha
  // plays no part. Blue 25, 118, 210 gives 75 + 708 + 210 = 993 and gets white text.
  const int lum = static_cast<int>(((argb >> 16) & 0xFFu) * 3 + ((argb >> 8) & 0xFFu) * 6 + (argb & 0xFFu));
  return lum > 1500 ? 0xFF202020u : 0xFFFFFFFFu;
}

}  // namespace

std::string hostFontPath() {
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return engine::services().assets().fontPath("Arial").value_or("");
}

void HostOverlayView::caption(SceneRenderer& r, const std::string& text, int sizePx,
                              std::uint32_t argb, const SDL_Rect& box) {
  if (text.empty() || font_.empty() || sizePx <= 0) return;
  TextKey key;
  key.text = text;
  key.fontPath = font_;
  key.sizePx = sizePx;
  key.color = argb;
  key.wrapPx = std::max(1, box.w - 8);
  // The lookup must come before the drawing_ test, since it is all that prepare() wants from this
  // method.
  const TextImage img = r.texts().get(key);
  if (img.texture == nullptr || !drawing_) return;
  r.drawText(key, box.x + (box.w - img.w) / 2, box.y + (box.h - img.h) / 2,
             SDL_Color{255, 255, 255, 255});
}

void HostOverlayView::prepare(SceneRenderer& r, const std::vector<HostPanel>& panels, float scale) {
  drawing_ = false;
  draw(r, panels, scale);
  drawing_ = true;
}

void HostOverlayView::draw(SceneRenderer& r, const std::vector<HostPanel>& panels, float scale) {
  for (const HostPanel& p : panels) {
    const SDL_Rect box = toWindow(p.rect, scale);
    if (drawing_) r.fillRect(box, colorOf(p.argb));
    // A box 120 high gets 20 px letters; one 300 high would get 50 and is held at 28.
    const int titleSize = std::clamp(box.h / 6, 10, 28);
    if (!p.text.empty()) {
      caption(r, p.title, titleSize, textOn(p.argb), SDL_Rect{box.x, box.y, box.w, box.h / 3});
      caption(r, p.text, titleSize, textOn(p.argb), SDL_Rect{box.x, box.y + box.h / 3, box.w, box.h / 4});
    } else {
      caption(r, p.title, std::clamp(box.h / 3, 10, 28), textOn(p.argb),
              p.buttons.empty() ? box : SDL_Rect{box.x, box.y, box.w, box.h / 2});
    }
    for (const HostButton& b : p.buttons) {
      // Button rects share the panel's coordinate space rather than being relative to the panel,
      // so no offset is added.
      const SDL_Rect bb = toWindow(b.rect, scale);
      if (drawing_) r.fillRect(bb, SDL_Color{25, 118, 210, 255});
      caption(r, b.label, std::clamp(bb.h / 2, 10, 24), 0xFFFFFFFFu, bb);
    }
  }
}

void HostOverlayView::drawFrameTimes(SceneRenderer& r, const std::vector<float>& frameMs,
                                     bool online) {
  // With no samples the average would divide by zero and max_element would give an end iterator to
  // read from.
  if (frameMs.empty()) return;
  const float avg = std::accumulate(frameMs.begin(), frameMs.end(), 0.f) /
                    static_cast<float>(frameMs.size());
  const float worst = *std::max_element(frameMs.begin(), frameMs.end());
  char line[96];
  std::snprintf(line, sizeof line, "frame %.2f ms  max %.2f ms  %s", static_cast<double>(avg),
                static_cast<double>(worst), online ? "online" : "offline");
  const SDL_Rect box{4, 4, 300, 24};
  r.fillRect(box, SDL_Color{0, 0, 0, 170});
  TextKey key;
  key.text = line;
  key.fontPath = font_;
  key.sizePx = 14;
  key.color = 0xFFFFFF00u;
  key.align = 0;
  r.drawText(key, box.x + 4, box.y + 3, SDL_Color{255, 255, 255, 255});
}

}  // namespace desktop
