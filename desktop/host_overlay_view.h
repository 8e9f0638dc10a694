// Draws what the desktop host shows over the game (banners, ads, dialogs) and the frame-time
// overlay, in window pixels.
#pragma once

#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "render/scene_renderer.h"

namespace desktop {

class HostOverlayView {
 public:
  // `fontPath` is the TTF used for the host's captions.
  explicit HostOverlayView(std::string fontPath) : font_(std::move(fontPath)) {}
  // Panels are in device pixels; `scale` turns them into output pixels.
  void draw(rendering::SceneRenderer& r, const std::vector<HostPanel>& panels, float scale);
  // Renders the captions draw() would show for `panels` into the renderer's text cache, drawing
  // nothing: their faces opened and glyphs made ahead, draw() finds them ready.
  void prepare(rendering::SceneRenderer& r, const std::vector<HostPanel>& panels, float scale);
  void drawFrameTimes(rendering::SceneRenderer& r, const std::vector<float>& frameMs, bool online);

 private:
  void caption(rendering::SceneRenderer& r, const std::string& text, int sizePx, std::uint32_t argb,
               const SDL_Rect& box);
  std::string font_;
  bool drawing_ = true;  // false while prepare() lays the captions out
};

// A readable sans-serif font: the system's DejaVu Sans, else the content's "Arial" mapping.
[[nodiscard]] std::string hostFontPath();

}  // namespace desktop
