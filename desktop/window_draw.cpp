// The drawing piece of the window game: the scene, then what the host shows over it and its
// top banners in the band above it, then the frame times when F3 turned them on. Drawing runs at whatever rate the loop gets to it.
#include <vector>

#include "desktop/banner_band.h"
#include "desktop/desktop_host.h"
#include "desktop/host_overlay_view.h"
#include "desktop/look_saving.h"
#include "desktop/window_game.h"
#include "engine/asset_catalog.h"
#include "engine/particle_system.h"
#include "engine/services.h"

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
  drawLookButton(scale);
  if (showFrameTimes_) {
    overlay_->drawFrameTimes(window_.scene(), std::vector<float>(frameMs_.begin(), frameMs_.end()),
                             host_->network());
  }
  phases_.mark(&FramePhases::drawMs);
  window_.present();
  phases_.mark(&FramePhases::presentMs);
}

void WindowGame::prepareTopBanners() {
  if (!started_ || finished_) return;
  const float scale = window_.outputScale();
  for (const std::vector<HostPanel>& row : host_->topBannerRows()) {
    const PlacedPanels placed = placePanels(row, window_.bandSize());
    overlay_->prepare(window_.scene(), placed.game, scale);
    std::vector<HostPanel> band;
    for (const BandBanner& b : placed.band) band.push_back(b.panel);
    overlay_->prepare(window_.scene(), band, scale);
  }
}

bool WindowGame::playFrame(double realSeconds, const rendering::TimeLeft& frameTime) {
  if (!started_ || finished_) return false;
  // Once spent, the frame's time is not asked for again by the decoding ahead.
  const rendering::TimeLeft timeLeft = rendering::untilSpent(frameTime);
  phases_.start();
  // A held frame's step was taken: the next step waits until it is drawn.
  if (!held_) advance(realSeconds);
  phases_.mark(&FramePhases::stepMs);
  held_ = !window_.sceneReady(timeLeft);
  phases_.mark(&FramePhases::prepareMs);
  if (held_) return false;
  draw();
  window_.scene().workAhead(timeLeft);
  // What is left finds the content's paths and picture sizes for the screens to come.
  if (timeLeft()) engine::services().assets().lookUpAhead(timeLeft);
  // And reads the particle files among them, so a screen's effects are made without their files.
  if (timeLeft()) engine::ParticleSystem::readAhead(timeLeft);
  phases_.mark(&FramePhases::aheadMs);
  return true;
}

void WindowGame::drawLookButton(float scale) {
  const engine::Size band = window_.bandSize();
  if (band.height <= 0.f || !o_.lookButton) return;
  std::vector<HostPanel> shown;
  HostPanel button;
  button.rect = lookButtonRect(band);
  button.argb = lookShownNow() ? 0xFF1976D2u : 0xFF757575u;
  button.title = "Save look";
  shown.push_back(button);
  if (lookNoticeLeft_ > 0.0) {
    HostPanel notice;
    notice.rect = {0.f, 0.f, band.width, band.height};
    notice.argb = 0xF0202020u;
    notice.title = lookNotice_;
    shown.push_back(notice);
  }
  window_.drawInBand();
  overlay_->draw(window_.scene(), shown, scale);
  window_.drawInGame();
}

}  // namespace desktop
