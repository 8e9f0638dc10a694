// The desktop's way of saving a look: the picture of the look on the play screen or the results
// screen written into the player's pictures folder under a dated name, by a key or by the small
// button in the host's band above the game's picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace desktop {

// `XDG_PICTURES_DIR` when set, else ~/Pictures; empty when neither can be named.
[[nodiscard]] std::string picturesFolder();
// "wardrobe-look-YYYY-MM-DD-HHMMSS.png" for a wall-clock time (UTC).
[[nodiscard]] std::string datedLookName(std::int64_t unixMillis);
// Whether the running screen shows a look to save (the play screen, the results screen).
[[nodiscard]] bool lookShownNow();

struct LookSaved {
  std::optional<std::string> path;  // where the picture went
  std::string message;              // what the window says for two seconds
};

// Saves the look being dressed into the pictures folder (made when missing); a second save in
// the same second gets "-2", "-3"... before ".png".
[[nodiscard]] LookSaved saveLookToPictures(std::int64_t unixMillis);

// The save button's place in the band (band pixels, origin top-left, y down): at the band's
// right end, a fifth of its width, the band's height.
[[nodiscard]] engine::Rect lookButtonRect(engine::Size band);

}  // namespace desktop
