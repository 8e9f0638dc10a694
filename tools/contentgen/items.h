// The dress-up items: one drawing per category and item number, in the units of the layer's
// parent (the body or the face, y up), so that the same drawing serves the layer image, the
// strip icon and the composed girls on the menus.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace contentgen {

// Item 0 is the starting item: a basic piece of its own, not a copy of item 1.
void drawItem(cairo_t* cr, int category, int item);

// What an item is made of: a shape variant, two colours and a surface pattern. Neighbouring
// items differ in all three (shape i mod styles, colour 7 i mod palette, pattern i + c mod 10);
// item 0 takes the first shape in the palette's first colour, plain.
struct ItemLook {
  int style = 0;
  Rgba main, second;
  Pattern pattern = Pattern::Plain;
};
ItemLook lookFor(int category, int item, int styles, const std::vector<std::uint32_t>& palette);

// Palettes by kind of thing.
const std::vector<std::uint32_t>& clothPalette();
const std::vector<std::uint32_t>& hairPalette();
const std::vector<std::uint32_t>& eyePalette();
const std::vector<std::uint32_t>& lipPalette();
const std::vector<std::uint32_t>& metalPalette();

// Per category group (each in its own file).
void drawDress(cairo_t* cr, int item);
void drawTop(cairo_t* cr, int item);
void drawJeans(cairo_t* cr, int item);
void drawSkirt(cairo_t* cr, int item);
void drawJacket(cairo_t* cr, int item);
void drawShoes(cairo_t* cr, int item);
void drawBag(cairo_t* cr, int item);
void drawHandheld(cairo_t* cr, int item);
void drawBracelet(cairo_t* cr, int item);
void drawNecklace(cairo_t* cr, int item);
void drawScarf(cairo_t* cr, int item);
void drawChoker(cairo_t* cr, int item);
void drawEarrings(cairo_t* cr, int item);
void drawHat(cairo_t* cr, int item);
void drawHairpiece(cairo_t* cr, int item);
void drawHair(cairo_t* cr, int item);
void drawEyes(cairo_t* cr, int item);
void drawBlush(cairo_t* cr, int item);
void drawLashes(cairo_t* cr, int item);
void drawShadow(cairo_t* cr, int item);
void drawBrows(cairo_t* cr, int item);
void drawLips(cairo_t* cr, int item);
void drawFaceArt(cairo_t* cr, int item);

}  // namespace contentgen
