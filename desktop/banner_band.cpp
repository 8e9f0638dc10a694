/*
 * Splits the host's panels into top banners, laid side by side in a band, and the rest, and maps a
 * band point back through the host rectangle kept with each banner.
 */
#include "desktop/banner_band.h"

#include <utility>

namespace desktop {

PlacedPanels placePanels(std::vector<HostPanel> panels, engine::Size band) {
  PlacedPanels out;
  std::size_t banners = 0;
  for (const HostPanel& p : panels) banners += p.topBanner ? 1 : 0;
  const float share = banners > 0 ? band.width / static_cast<float>(banners) : band.width;
  for (HostPanel& p : panels) {
    if (!p.topBanner) {
      out.game.push_back(std::move(p));
      continue;
    }
    const engine::Rect hostRect = p.rect;
    // The size is the count already placed: in a band 1080 wide with two banners, the second
    // starts at 540.
    p.rect = {share * static_cast<float>(out.band.size()), 0.f, share, band.height};
    out.band.push_back({std::move(p), hostRect});
  }
  return out;
}

std::optional<engine::Vec2> bandToHost(const std::vector<BandBanner>& band, engine::Vec2 p) {
  for (const BandBanner& b : band) {
    const engine::Rect& r = b.panel.rect;
    // Right and bottom edges are excluded, so a point on a seam belongs to one banner.
    if (p.x < r.minX() || p.x >= r.maxX() || p.y < r.minY() || p.y >= r.maxY()) continue;
    const engine::Rect& h = b.hostRect;
    return engine::Vec2{h.minX() + (p.x - r.minX()) / r.size.width * h.size.width,
                        h.minY() + (p.y - r.minY()) / r.size.height * h.size.height};
  }
  return std::nullopt;
}

}  // namespace desktop
