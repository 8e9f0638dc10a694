// Furniture and fittings of the indoor backdrops, drawn in design units (y up) with light from
// the upper left: each piece has its top lit, its front in a gradient, a darker side and a soft
// shadow on the floor, so that it reads as an object standing in the room.
#pragma once

#include <cairo.h>

#include "canvas.h"

namespace contentgen {

// A round tufted ottoman on short wooden legs, its middle at x with its feet on floorY.
void drawOttoman(cairo_t* cr, double x, double floorY, double width, const Rgba& fabric);
// A window (x0, y0 its lower-left corner) with its sky, glazing bars and sill, and curtains
// gathered to both sides by tie-backs under a valance.
void drawCurtainedWindow(cairo_t* cr, double x0, double y0, double w, double h, const Rgba& sky,
                         const Rgba& curtain);
// Floorboards from the wall's foot (floorY) towards the viewer, their joints running to a far
// point, down to y0, between x0 and x1.
void drawFloorBoards(cairo_t* cr, double x0, double x1, double y0, double floorY, const Rgba& wood);
// An oval rug with a border and a fringe at both ends, lying flat on the floor.
void drawRug(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& base,
             const Rgba& border);
// A skirting board along the wall's foot and a dado rail above the lower wall panels.
void drawWainscot(cairo_t* cr, double x0, double x1, double floorY, double height,
                  const Rgba& wall);
// A framed picture hanging on the wall.
void drawWallFrame(cairo_t* cr, double x, double y, double w, double h, const Rgba& frame,
                   const Rgba& picture);
// A leafy plant in a round pot standing on the floor at x.
void drawPottedPlant(cairo_t* cr, double x, double floorY, double size, const Rgba& pot);
// A round café table on a pedestal and a bentwood chair beside it.
void drawBistroSet(cairo_t* cr, double x, double floorY, double size);
// A dress on a dressmaker's stand, as a shop window shows it, its middle at x, its foot at y.
void drawDressOnStand(cairo_t* cr, double x, double y, double height, const Rgba& cloth);
// A slatted wooden bench on two cast-iron ends, its middle at x.
void drawBench(cairo_t* cr, double x, double floorY, double width);
// A fluted column from floorY up to top, with its base and capital.
void drawColumn(cairo_t* cr, double x, double floorY, double top, double width, const Rgba& stone);
// A chandelier hanging from above the picture down to y: a gilded ring of candle arms and drops.
void drawChandelier(cairo_t* cr, double x, double y, double width);

}  // namespace contentgen
