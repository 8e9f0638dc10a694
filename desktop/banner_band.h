// The band the window keeps above the game's picture for the host's top banners, so no banner
// covers the game's own top bar. The band is the phone's width and one banner tall; band
// pixels are device pixels with the origin at the band's top-left, y down.
#pragma once

#include <optional>
#include <vector>

#include "desktop/desktop_host.h"
#include "engine/geometry.h"

namespace desktop {

struct BandBanner {
  HostPanel panel;        // its rect in band pixels
  engine::Rect hostRect;  // where the host keeps it, in device pixels
};

struct PlacedPanels {
  std::vector<BandBanner> band;  // the top banners, side by side in the host's order
  std::vector<HostPanel> game;   // the rest, over the game's picture where the host puts them
};

// Each top banner takes an equal share of the band's width (two show at once only while the
// cross-promotion banner is up with a network's banner).
[[nodiscard]] PlacedPanels placePanels(std::vector<HostPanel> panels, engine::Size band);

// A point of the band to the device pixel the host hears a tap on that banner at: the same
// spot of the same banner where the host keeps it. None outside every banner.
[[nodiscard]] std::optional<engine::Vec2> bandToHost(const std::vector<BandBanner>& band,
                                                     engine::Vec2 p);

}  // namespace desktop
