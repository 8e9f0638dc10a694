// The drawing piece of the window game: the scene, then what the host shows over it and its
// top banners in the band above it, then the frame times when F3 turned them on. Drawing runs at whatever rate the loop gets to it.
#include <vector>

#include "desktop/banner_band.h"
#include "desktop/desktop_host.h"
#include "desktop/host_overlay_view.h"
#include "desktop/window_game.h"

namespace desktop {

void WindowGame::noteFrameTime(float ms) {
  frameMs_.push_back(ms);
  if (frameMs_.size() > 120) frameMs_.pop_front();
}

void WindowGame::draw() {
  if (!started_ || finished_) return;
  window_.drawScene();
  const PlacedPanels placed = placePanels(host_->panels(), window_.bandSize());
  const float scale = window_.outputScale();
  overlay_->draw(window_.scene(), placed.game, scale);
  if (!placed.band.empty()) {
    std::vector<HostPanel> band;
    for (const BandBanner& b : placed.band) band.push_back(b.panel);
    window_.drawInBand();
    overlay_->draw(window_.scene(), band, scale);
    window_.drawInGame();
  }
  if (showFrameTimes_) {
    overlay_->drawFrameTimes(window_.scene(), std::vector<float>(frameMs_.begin(), frameMs_.end()),
                             host_->network());
  }
  window_.present();
}

}  // namespace desktop
