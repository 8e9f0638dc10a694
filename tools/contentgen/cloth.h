// How cloth reads on a flat garment outline: the fabric's weave or sheen, the light that rounds
// each piece over the body, soft folds and stitched seams. Everything here is drawn inside an
// already painted Shape (or on top of it), so an item's silhouette stays what its cut makes it.
#pragma once

#include <cairo.h>

#include <vector>

#include "canvas.h"

namespace contentgen {

enum class Fabric {
  Cotton,   // plain weave: only the light and the folds
  Denim,    // diagonal twill with a faded lighter face
  Knit,     // columns of knitted stitches
  Satin,    // long soft sheen streaks down the drape
  Leather,  // a glossy highlight, darker underneath
  Tulle,    // a fine net over the colour
  Wool,     // flecks of lighter and darker yarn
};

// The fabric over the whole shape, then each piece rounded: lit along its upper-left edge (the
// light comes from the upper left), shaded along the lower right and softly at every edge.
// `unit` scales weave and shading to the picture (1 for the body's units). Pieces are rounded
// one by one (a sleeve over a bodice stays a sleeve) unless `whole`, which rounds the outline
// they make together (a boot's shaft and foot).
void finishCloth(const Shape& shape, Fabric fabric, const Rgba& base, double unit = 1, bool whole = false);

// A soft fold through the points: a tapered shadow, darkest in its middle, with a lit ridge
// along its left side. `width` at the fold's widest; `depth` 0..1 how strongly it shows.
// Draw it inside the garment (from a Shape::overlay).
void fold(cairo_t* cr, const Rgba& base, const std::vector<LimbPoint>& line, double depth = 1);
// A fold given by its ends and width, bowed sideways by `bow` units at its middle.
void fold(cairo_t* cr, const Rgba& base, double x0, double y0, double x1, double y1, double width,
          double depth = 1, double bow = 0);

// A glossy streak through the points (satin, patent leather, metal), soft at its edges.
void sheen(cairo_t* cr, const std::vector<LimbPoint>& line, double alpha);

// Stitches along the current path, which is cleared: short dashes in the thread's colour.
void stitches(cairo_t* cr, const Rgba& thread, double width = 2.5, double dash = 9);

}  // namespace contentgen
