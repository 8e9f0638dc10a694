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
//
// Buttons are those the screen and its pop-up layers route touches to now (LiveButtonHolder);
// a full-screen touch catcher among them is no button, and it hides the layers behind it.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

// {"size": [W, H], "faults": [{"kind", "what": [names...], "share"}, ...]}: `share` is the
// part of the (smaller) picture overlapped, off the screen or out of its backing, or for a
// background the part of the screen left uncovered.
[[nodiscard]] nlohmann::json dumpLayout(engine::Node& root);
