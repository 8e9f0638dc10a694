// How cloth reads on a flat garment outline: the fabric's weave or sheen, the light that rounds
// each piece over the body, soft folds and stitched seams. Everything here is drawn inside an
// already painted Shape (or on top of it), so an item's silhouette stays what its cut makes it.
#pragma once

#include <cairo.h>

#include <functional>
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

// Paints `group` (drawn in the current user units) strip by strip of device pixels, each strip
// an exact pixel wide so that no seams show: columns between user x `a` and `b` (over y from
// `c0` to `c1`), or rows between user y `a` and `b` (over x from `c0` to `c1`). `at` tells for
// the strip's middle (x of a column, y of a row) how to draw it: the source's x `from` lands on
// x `to`, stretched across by `scale`.
struct Strip {
  double from, to, scale;
};
void paintInStrips(cairo_t* cr, cairo_pattern_t* group, bool rows, double a, double b, double c0, double c1,
                   const std::function<Strip(double)>& at);

// A print laid over a skirt that flares from half width `topHalf` at `topY` to `hemHalf` at
// `hemY`: drawn by `print` (in user units), then spread wider row by row down the skirt round
// its middle line, so that it opens out with the cloth instead of lying flat over it. Rows
// above topY are painted as drawn. Draw it inside the garment (from a Shape::overlay).
void fannedPrint(cairo_t* cr, const std::function<void()>& print, double topY, double hemY, double topHalf,
                 double hemHalf, const std::function<double(double)>& centreAt, double x0, double x1);

}  // namespace contentgen
