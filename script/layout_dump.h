// What of the running scene does not fit this phone's screen, as a player would see it, for the
// driver's `dump layout`. Pictures are measured by their visible pixels (the opaque box the
// content generator lists in the asset folder's "manifest.json"), cut to any clipping parent.
//
//   overlap           two buttons a touch is tested against now whose pictures cross
//   button-off-screen such a button not wholly on the screen
//   figure-cut        a girl (her figure, her layers) or an avatar crossing the screen's edge
//   button-over-figure such a button lying over a twentieth of its picture on a girl or an
//                     avatar standing on her own (not one drawn inside the button)
//   label-overflow    a text wider than the picture it stands on
//   background-short  the screen's back picture leaving part of the screen uncovered
//   label-contrast    a text whose colour does not stand out from what is drawn under it:
//                     most of the pixels under its box within 3:1 of its colour (the light
//                     measure of readable large text), unless an outline of its own that
//                     stands out from its colour rings it
//
// Buttons are those the screen and its pop-up layers route touches to now (LiveButtonHolder);
// a full-screen touch catcher among them is no button, and it hides the layers behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

// The screen as drawn, at the phone's pixel size: 0xAARRGGBB pixels, rows from the top.
struct LayoutPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};
// Draws the running scene (the check hides its texts first, so what lies under them shows).
using LayoutPainter = std::function<std::optional<LayoutPixels>(engine::Node& root)>;

// {"size": [W, H], "faults": [{"kind", "what": [names...], "share"}, ...]}: `share` is the
// part of the (smaller) picture overlapped, off the screen or out of its backing, or for a
// background the part of the screen left uncovered.
// Without a painter (a build with no renderer) no contrast is measured.
[[nodiscard]] nlohmann::json dumpLayout(engine::Node& root, const LayoutPainter& paint = {});
