// Full-screen pictures: the twelve play backdrops and the menu screens' backgrounds. They are
// larger than the 640 x 1136 design so that tall phones and tablets are filled too; drawing
// happens in design units with the design area centred in the picture.
#pragma once

#include <string>

#include "canvas.h"

namespace contentgen {

// Backdrop 1..12 (bedroom, beach, city, park, runway, cafe, night city, garden, snow, mall,
// ballroom, photo studio).
void drawBackdrop(Surface& s, int index);
// A menu screen's background by theme ("boutique", "studio", "arena", "profile", "splash",
// "loading", "wardrobe").
void drawScreenBackground(Surface& s, const std::string& theme);
// Puts user space in design units, y up, with the design's 640 x 1136 centred in the surface.
void designSpace(Surface& s);

}  // namespace contentgen
