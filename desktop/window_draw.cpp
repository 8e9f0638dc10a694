// The drawing piece of the window game: the scene, then what the host shows over it, then the
// frame times when F3 turned them on. Drawing runs at whatever rate the loop gets to it.
#include <vector>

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
  overlay_->draw(window_.scene(), host_->panels(), window_.outputScale());
  if (showFrameTimes_) {
    overlay_->drawFrameTimes(window_.scene(), std::vector<float>(frameMs_.begin(), frameMs_.end()),
                             host_->network());
  }
  window_.present();
}

}  // namespace desktop
