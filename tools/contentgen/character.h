// The girl herself: body, face, hands, fingers and the eye whites, and the whole dressed girl
// composed in the game's layer order (for menu pictures, avatars and icons).
#pragma once

#include <cairo.h>

#include <array>

#include "canvas.h"

namespace contentgen {

struct Skin {
  Rgba base, shade, line;
};
// Tone 0 is the playable girl's; the others give the avatars and menu girls some variety.
Skin skinTone(int index);

// Each draws in its own image's units, y up: the body, hands and fingers in body units, the
// face and the eye whites in face units.
void drawBody(cairo_t* cr, const Skin& skin);
void drawFace(cairo_t* cr, const Skin& skin);
void drawEyeBack(cairo_t* cr);
void drawHands(cairo_t* cr, const Skin& skin);
void drawFingers(cairo_t* cr, const Skin& skin);

// The face's eye holes (face units), shared with the make-up drawings.
inline constexpr double kEyeLX = 115, kEyeRX = 229, kEyeY = 198, kEyeRx = 34, kEyeRy = 21;
// Height of the upper edge of the eye hole at x (face units), or the eye's centre line outside it.
double eyeTop(double x);
void eyeHolePath(cairo_t* cr, double cx);

// A dressed girl: the item worn per category 1..24 (-1 hides the layer).
struct Look {
  std::array<int, 25> item{};
  int skin = 0;
};
// Starting look: item 0 everywhere with the top and skirt worn, no dress and no jeans.
Look startingLook();
// The whole girl in body units, back to front in the game's layer order.
void drawCharacter(cairo_t* cr, const Look& look);

}  // namespace contentgen
