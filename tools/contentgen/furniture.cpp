/*
 * Paints scene props with cairo: seats, a window, floor and wall surfaces, a plant, a café set, a
 * dress on a stand, a column and a chandelier. The draw functions don't call one another; they
 * share the three local helpers for a soft floor shadow, a fill lit from the left and a button.
 * Within a function the order of steps is the depth order, since later paint covers earlier paint.
 * Coordinates take y as growing upward, so floorY plus a height is above the floor. The context's
 * current path is the shared state to watch: a preserving fill leaves its outline there, to be
 * stroked next or cleared before another shape starts.
 */
#include "furniture.h"

#include <cmath>

namespace contentgen {
namespace {


// Squashes a round gradient into an ellipse by scaling y by ry / rx, so rx must not be zero. An
// ottoman of width 200 passes rx 110 and ry 36.4, a scale of about 0.33. The shade is at full
// alpha out to a fifth of the radius and reaches zero at the rim, which leaves no visible edge.
// Call it with an empty path, because cairo_arc would join on to a pending point.
void softShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  Saved s(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, ry / rx);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, rx * 0.2, 0, 0, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.1, 0.15, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.1, 0.15, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
  cairo_fill(cr);
  // cairo_set_source holds its own reference to the pattern, so this gives up only the one made
  // here.
  cairo_pattern_destroy(g);
}

// Fills the current path with a gradient across x: lit on the left, shaded on the right.
void roundFill(cairo_t* cr, double x0, double x1, const Rgba& c) {
  // The gradient line is horizontal, so y plays no part and x0 and x1 should be the shape's left
  // and right edges. The lightest stop lies a quarter of the way across, not at the edge, which
  // makes the surface look curved.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  const Rgba lit = lighter(c, 0.3), mid = c, dark = darker(c, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 0.25, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 0.6, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  // Keeps the path so that the caller can outline the same shape; a caller that does not must call
  // cairo_new_path before its next shape.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// Takes the colour of the fabric around it and darkens it itself, so callers pass the fabric
// unchanged. The highlight sits up and to the left: for r = 10 it is 3 left of and 2.5 above the
// centre.
void button(cairo_t* cr, double x, double y, double r, const Rgba& c) {
  ellipse(cr, x, y, r, r * 0.8);
  setColor(cr, darker(c, 0.35));
  cairo_fill(cr);
  ellipse(cr, x - r * 0.3, y + r * 0.25, r * 0.35, r * 0.3);
  setColor(cr, withAlpha(lighter(c, 0.6), 0.8));
  cairo_fill(cr);
}

}  // namespace

// x is the middle of the drum and nearly every measure scales with width. For width 200, r is 100,
// ry 28, legH 20 and sideH 72, so the bottom ellipse is centred at floorY + 48, its front edge at
// floorY + 20, and the top ellipse at floorY + 120.
void drawOttoman(cairo_t* cr, double x, double floorY, double width, const Rgba& fabric) {
  const double r = width / 2, ry = width * 0.14, legH = width * 0.1, sideH = width * 0.36;
  // The drum's bottom ellipse is centred so that its front edge sits legH above the floor.
  const double yb = floorY + legH + ry, yt = yb + sideH;
  const Rgba wood = hex(0x9a6440);
  softShadow(cr, x + 12, floorY + ry, r * 1.1, ry * 1.3, 0.4);
  // Three tapered legs seen in front.
  for (double u : {-0.72, 0.0, 0.72}) {
    // Leg tops follow the front of the bottom ellipse; the factor 0.9 pulls them inside it, so the
    // drum painted later hides them. At width 200 the middle foot ends 2.8 above floorY and the
    // outer two about 10.5, which reads as standing further back.
    const double lx = x + u * r, ly = yb - ry * std::sqrt(1 - u * u) * 0.9;
    cairo_move_to(cr, lx - 9, ly + 4);
    cairo_line_to(cr, lx + 9, ly + 4);
    cairo_line_to(cr, lx + 5, ly - legH);
    cairo_line_to(cr, lx - 4, ly - legH);
    cairo_close_path(cr);
    roundFill(cr, lx - 9, lx + 9, wood);
    strokeLine(cr, 1.5, darker(wood, 0.45));
  }
  // The upholstered side: a plump drum whose sides bulge a little, its front the lower half of
  // the top ellipse, lit from the left and darker towards the floor.
  const double bulge = width * 0.035;
  // One closed outline: down the left side, round the front of the bottom ellipse, up the right
  // side. The straight closing line along yt disappears under the domed top.
  cairo_move_to(cr, x - r, yt);
  cairo_curve_to(cr, x - r - bulge, yt - sideH * 0.3, x - r - bulge, yb + sideH * 0.3, x - r, yb);
  // Path points are transformed as they are added, so the arc becomes elliptical while the restore
  // leaves the path itself intact. The arc runs from kPi to 2 * kPi, which with y up is the lower
  // half, and starts at the left corner where the curve ended.
  cairo_save(cr);
  cairo_translate(cr, x, yb);
  cairo_scale(cr, 1, ry / r);
  cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
  cairo_restore(cr);
  cairo_curve_to(cr, x + r + bulge, yb + sideH * 0.3, x + r + bulge, yt - sideH * 0.3, x + r, yt);
  cairo_close_path(cr);
  roundFill(cr, x - r, x + r, fabric);
  // cairo_clip below consumes the path, so a copy is kept for the outline. It has to be released
  // with cairo_path_destroy.
  cairo_path_t* drum = cairo_copy_path(cr);
  {
    Saved clip(cr);
    cairo_clip(cr);
    // A second shading laid over the sideways one: a faint white at the top turns to a dark tint
    // at the bottom. cairo_paint covers only the clipped drum.
    cairo_pattern_t* v = cairo_pattern_create_linear(0, yt, 0, yb - ry);
    cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.3, 0.05, 0.15, 0.25);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // Channel tufting: seams running down the drum, bowed with its curve.
    for (int k = 1; k < 8; ++k) {
      // Equal steps of angle round the front of the drum, so the seams crowd together towards the
      // sides: they lie at 0, 0.38, 0.71 and 0.92 of r from the middle. k = 0 and k = 8 are left
      // out because they would fall on the outline.
      const double a = kPi * k / 8.0, c = std::cos(a), sn = std::sin(a);
      cairo_move_to(cr, x + c * r, yt - sn * ry);
      cairo_curve_to(cr, x + c * (r + bulge), yt - sn * ry - sideH * 0.3, x + c * (r + bulge),
                     yb - sn * ry + sideH * 0.3, x + c * r, yb - sn * ry);
    }
    strokeLine(cr, 2.5, withAlpha(darker(fabric, 0.35), 0.6));
  }
  // The outline is stroked once the clip is gone; inside it, the outer half of the line would be
  // cut off.
  cairo_append_path(cr, drum);
  cairo_path_destroy(drum);
  strokeLine(cr, 2.5, darker(fabric, 0.45));
  // Piping round the bottom edge.
  cairo_save(cr);
  // The scale is undone before the stroke, since a pen used under it would be flattened and the
  // piping would come out uneven.
  cairo_translate(cr, x, yb);
  cairo_scale(cr, 1, ry / r);
  cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
  cairo_restore(cr);
  strokeLine(cr, 5, darker(fabric, 0.25));
  // The domed top, lit from the upper left, with a ring of buttons and creases to the middle.
  ellipse(cr, x, yt + 4, r * 1.02, ry * 1.25);
  // The small circle is up and to the left of the large one but wholly inside it, so the gradient
  // covers the dome without gaps.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, yt + ry * 0.6, r * 0.05, x, yt, r * 1.05);
  const Rgba hi = lighter(fabric, 0.45), lo = darker(fabric, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeLine(cr, 2.5, darker(fabric, 0.45));
  for (int k = 0; k < 6; ++k) {
    const double a = kPi / 6 + k * kPi / 3;
    cairo_move_to(cr, x, yt + 4);
    cairo_line_to(cr, x + std::cos(a) * r * 0.55, yt + 4 + std::sin(a) * ry * 0.7);
  }
  strokeLine(cr, 1.5, withAlpha(darker(fabric, 0.4), 0.45));
  // The same angles and radii as the creases, so each crease ends under a button. This needs its
  // own loop: button fills and clears the current path, and would take the unstroked creases with
  // it.
  for (int k = 0; k < 6; ++k) {
    const double a = kPi / 6 + k * kPi / 3;
    button(cr, x + std::cos(a) * r * 0.55, yt + 4 + std::sin(a) * ry * 0.7, width * 0.018, fabric);
  }
  // Painted last to cover the point where the six creases meet.
  button(cr, x, yt + 4, width * 0.02, fabric);
}

// x0, y0, w and h describe the glass alone. The rod reaches 70 beyond it on each side, the
// curtains hang 90 below it and the rod's top is 102 above it, so leave that much room.
void drawCurtainedWindow(cairo_t* cr, double x0, double y0, double w, double h, const Rgba& sky,
                         const Rgba& curtain) {
  // The sill's shadow on the wall, the glass with the sky and a cloud, the frame and bars.
  cairo_rectangle(cr, x0 - 6, y0 - 30, w + 12, h + 30);
  setColor(cr, withAlpha(hex(0x6a3a50), 0.12));
  cairo_fill(cr);
  cairo_rectangle(cr, x0, y0, w, h);
  fillGradient(cr, 0, y0 + h, 0, y0, darker(sky, 0.05), lighter(sky, 0.55));
  // Drops the glass rectangle, which would otherwise be filled white together with the cloud.
  cairo_new_path(cr);
  // Three overlapping puffs 26 apart, the middle one raised by 10. They share one fill, so the
  // translucent white doesn't build up where they overlap.
  for (int k = 0; k < 3; ++k) ellipse(cr, x0 + w * 0.3 + k * 26, y0 + h * 0.72 + (k % 2) * 10, 26, 18);
  setColor(cr, withAlpha(hex(0xffffff), 0.85));
  cairo_fill(cr);
  cairo_move_to(cr, x0 + w * 0.15, y0 + h * 0.1);
  cairo_line_to(cr, x0 + w * 0.4, y0 + h * 0.45);
  cairo_move_to(cr, x0 + w * 0.58, y0 + h * 0.1);
  cairo_line_to(cr, x0 + w * 0.8, y0 + h * 0.42);
  strokeLine(cr, 10, withAlpha(hex(0xffffff), 0.35));
  cairo_rectangle(cr, x0, y0, w, h);
  // The stroke is centred on the edge of the glass, so the frame takes 7 units of glass and 7 of
  // wall.
  strokeLine(cr, 14, hex(0xffffff));
  cairo_move_to(cr, x0 + w / 2, y0);
  cairo_line_to(cr, x0 + w / 2, y0 + h);
  cairo_move_to(cr, x0, y0 + h / 2);
  cairo_line_to(cr, x0 + w, y0 + h / 2);
  strokeLine(cr, 8, hex(0xffffff));
  cairo_rectangle(cr, x0, y0, w, h);
  strokeLine(cr, 2, hex(0xd8c8d8));
  // The sill.
  roundedRect(cr, x0 - 24, y0 - 22, w + 48, 22, 4);
  fillGradient(cr, 0, y0, 0, y0 - 22, hex(0xffffff), hex(0xe6dbe6));
  strokeLine(cr, 2, hex(0xcbb8cb));
  // Curtains gathered at a tie-back a third of the way up, falling in folds past the sill.
  const double top = y0 + h + 50, bottom = y0 - 90, tie = y0 + h * 0.35;
  for (double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? x0 - 40 : x0 + w + 40;      // the wall side
    const double inner = side < 0 ? x0 + 46 : x0 + w - 46;      // over the glass at the top
    const double waist = side < 0 ? x0 + 4 : x0 + w - 4;        // gathered at the tie-back
    const double foot = side < 0 ? x0 + 24 : x0 + w - 24;
    // The outline goes along the top, down the inner edge through the tie-back, then back up the
    // wall side. side is -1 for the left curtain and 1 for the right, so subtracting a multiple of
    // it from edge moves towards the window.
    cairo_move_to(cr, edge, top);
    cairo_line_to(cr, inner, top);
    cairo_curve_to(cr, inner, tie + 80, waist, tie + 40, waist, tie);
    cairo_curve_to(cr, waist, tie - 40, foot, bottom + 60, foot, bottom);
    cairo_line_to(cr, edge - side * 10, bottom);
    cairo_curve_to(cr, edge - side * 6, tie - 60, edge, tie, edge, top);
    cairo_close_path(cr);
    // Folds: stripes of light and shade across the cloth.
    const double l = std::min(edge, foot) - 10, r = std::max(edge, foot) + 40;
    // Nine stops alternate light and dark across the curtain. On the left they run from x0 - 50 to
    // x0 + 64, about 14 units apart. Cloth beyond an end takes that end's colour, as cairo pads
    // linear gradients.
    cairo_pattern_t* g = cairo_pattern_create_linear(l, 0, r, 0);
    for (int k = 0; k <= 8; ++k) {
      const Rgba c = k % 2 ? darker(curtain, 0.16) : lighter(curtain, 0.2);
      cairo_pattern_add_color_stop_rgb(g, k / 8.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeLine(cr, 2.5, darker(curtain, 0.4));
    // The tie-back band.
    roundedRect(cr, std::min(edge, waist) - 4, tie - 12, std::abs(edge - waist) + 8, 24, 10);
    fillPreserve(cr, hex(0xf5c542));
    strokeLine(cr, 2, hex(0xa87912));
  }
  // The rod and a scalloped valance over the top of the curtains.
  roundedRect(cr, x0 - 70, top + 40, w + 140, 12, 6);
  fillPreserve(cr, hex(0xc9a24a));
  strokeLine(cr, 2, hex(0x8a6a20));
  const double vl = x0 - 56, vr = x0 + w + 56, vTop = top + 40, vBottom = top - 10;
  const int scallops = 5;
  cairo_move_to(cr, vl, vTop);
  cairo_line_to(cr, vr, vTop);
  cairo_line_to(cr, vr, vBottom);
  // Counts down because the path has just reached the right end: xa is where the path stands and
  // xb the next point to its left. With control points 26 below vBottom a scallop dips 19.5, which
  // is why the gradient under it ends at vBottom - 20.
  for (int k = scallops; k > 0; --k) {
    const double xa = vl + (vr - vl) * k / scallops, xb = vl + (vr - vl) * (k - 1) / scallops;
    cairo_curve_to(cr, xa - 10, vBottom - 26, xb + 10, vBottom - 26, xb, vBottom);
  }
  cairo_close_path(cr);
  fillGradient(cr, 0, vTop, 0, vBottom - 20, lighter(curtain, 0.15), darker(curtain, 0.15));
  strokeLine(cr, 2.5, darker(curtain, 0.4));
}

// floorY is the line where the floor meets the wall and y0 the lower edge nearest the viewer. Only
// the base rectangle follows x0 and x1; the joints, board ends and patch of light use fixed x
// positions.
void drawFloorBoards(cairo_t* cr, double x0, double x1, double y0, double floorY, const Rgba& wood) {
  cairo_rectangle(cr, x0, y0, x1 - x0, floorY - y0);
  fillGradient(cr, 0, floorY, 0, y0, darker(wood, 0.08), lighter(wood, 0.12));
  cairo_new_path(cr);
  // Joints between the boards run towards a far point above the room's middle.
  const double vx = 320, spread = 2.4;
  for (double x = -400; x <= 1040; x += 70) {
    // Spreads a joint away from vx by 2.4 towards the viewer: one at x = 440 on the wall line
    // reaches 608 at y0, while a joint at vx itself would be vertical.
    const double xb = vx + (x - vx) * spread;
    cairo_move_to(cr, x, floorY);
    cairo_line_to(cr, vx + (xb - vx) * 1.0, y0);
  }
  strokeLine(cr, 2, withAlpha(darker(wood, 0.45), 0.4));
  // Board ends, staggered.
  for (int row = 0; row < 6; ++row) {
    // Rows lie 30, 64, 126, 216, 334 and 480 below floorY, so the gaps widen towards the viewer.
    // Leaving the loop below y0 also means that a floor of no depth ends here, before the division
    // by floorY - y0.
    const double y = floorY - 30 - row * row * 14 - row * 20;
    if (y < y0) break;
    const double t = (floorY - y) / (floorY - y0);
    for (double x = -400 + (row % 2) * 140; x <= 1040; x += 280) {
      // Applies the joints' spread in proportion to depth, so that board ends meet the joints. At
      // t = 0.5 the factor is 1.7 and x = 440 goes to 524, halfway between 440 and 608. The steps
      // of 140 and 280 must stay multiples of the 70 between joints.
      const double xa = vx + (x - vx) * (1 + (spread - 1) * t);
      const double xb = vx + (x + 70 - vx) * (1 + (spread - 1) * t);
      cairo_move_to(cr, xa, y);
      cairo_line_to(cr, xb, y);
    }
  }
  strokeLine(cr, 2, withAlpha(darker(wood, 0.45), 0.35));
  // The window's light falling on the floor.
  cairo_move_to(cr, 360, floorY);
  cairo_line_to(cr, 620, floorY);
  cairo_line_to(cr, 760, y0 + (floorY - y0) * 0.2);
  cairo_line_to(cr, 420, y0 + (floorY - y0) * 0.2);
  cairo_close_path(cr);
  // At a tenth of full white the boards and joints stay visible through the light.
  setColor(cr, withAlpha(hex(0xffffff), 0.1));
  cairo_fill(cr);
}

// x and y are the centre. The fringe goes down before the border ellipse, which hides the inner
// ends of the strands, and the light is laid over everything at the end.
void drawRug(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& base,
             const Rgba& border) {
  softShadow(cr, x, y - 4, rx * 1.04, ry * 1.1, 0.2);
  // Fringe at both ends.
  for (double side : {-1.0, 1.0}) {
    for (int k = -5; k <= 5; ++k) {
      const double yy = y + k * ry * 0.14;
      // Puts the strand's root on the rug's edge at that height: for k = 5 the offset is 0.7 of ry
      // and the root lies 0.71 of rx from the centre. The lower bound of zero keeps the square
      // root valid should more strands push k * 0.14 past 1.
      const double xx = x + side * rx * std::sqrt(std::max(0.0, 1 - std::pow(k * 0.14, 2)));
      cairo_move_to(cr, xx, yy);
      cairo_line_to(cr, xx + side * 16, yy - 2);
    }
  }
  strokeLine(cr, 3, lighter(border, 0.5));
  ellipse(cr, x, y, rx, ry);
  setColor(cr, border);
  cairo_fill(cr);
  ellipse(cr, x, y, rx * 0.9, ry * 0.84);
  setColor(cr, base);
  cairo_fill(cr);
  ellipse(cr, x, y, rx * 0.78, ry * 0.66);
  strokeLine(cr, 3, withAlpha(border, 0.7));
  for (int k = 0; k < 12; ++k) {
    const double a = k * kPi / 6;
    // 0.84 and 0.75 place the hearts midway in the band between the inner line, at 0.78 and 0.66,
    // and the border, which starts at 0.9 and 0.84.
    heartPath(cr, x + std::cos(a) * rx * 0.84, y + std::sin(a) * ry * 0.75, 12);
  }
  setColor(cr, withAlpha(lighter(border, 0.3), 0.9));
  cairo_fill(cr);
  // Light over the pile from the window side.
  ellipse(cr, x, y, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - rx, 0, x + rx, 0);
  // The light comes from the right here: a slight darkening on the left passes into white.
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.08);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// height is measured from floorY and has to be more than 66 to leave room for the panels. The rail
// rises 12 above it and the skirting starts 2 below the floor line.
void drawWainscot(cairo_t* cr, double x0, double x1, double floorY, double height,
                  const Rgba& wall) {
  cairo_rectangle(cr, x0, floorY, x1 - x0, height);
  setColor(cr, lighter(wall, 0.45));
  cairo_fill(cr);
  // Panels framed by a moulding, lit on their upper and left edges.
  for (double x = x0 + 20; x + 150 < x1; x += 170) {
    // Panels are 140 wide with gaps of 30, and one is drawn only if it fits whole. A wall from 0
    // to 640 gets them at 20, 190 and 360; the next, at 530, would run past the end.
    roundedRect(cr, x, floorY + 36, 140, height - 66, 6);
    strokeLine(cr, 5, withAlpha(darker(wall, 0.2), 0.5));
    roundedRect(cr, x + 2, floorY + 38, 140, height - 66, 6);
    strokeLine(cr, 2, withAlpha(hex(0xffffff), 0.7));
  }
  // The dado rail and the skirting board.
  cairo_rectangle(cr, x0, floorY + height - 4, x1 - x0, 16);
  fillGradient(cr, 0, floorY + height + 12, 0, floorY + height - 4, hex(0xffffff), darker(wall, 0.08));
  // Without this the rail's rectangle would still be in the path when the skirting is filled with
  // a gradient of its own.
  cairo_new_path(cr);
  cairo_rectangle(cr, x0, floorY - 2, x1 - x0, 24);
  fillGradient(cr, 0, floorY + 22, 0, floorY - 2, hex(0xffffff), hex(0xe2d6de));
  cairo_new_path(cr);
  cairo_move_to(cr, x0, floorY - 2);
  cairo_line_to(cr, x1, floorY - 2);
  strokeLine(cr, 3, withAlpha(hex(0x8a5a50), 0.35));
}

// x and y are the lower-left corner. The picture is inset by 12 on every side, so w and h must
// both be more than 24.
void drawWallFrame(cairo_t* cr, double x, double y, double w, double h, const Rgba& frame,
                   const Rgba& picture) {
  cairo_rectangle(cr, x + 6, y - 8, w, h);
  setColor(cr, withAlpha(hex(0x6a3a50), 0.18));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, h);
  fillGradient(cr, 0, y + h, 0, y, lighter(frame, 0.35), darker(frame, 0.2));
  strokeLine(cr, 2, darker(frame, 0.45));
  cairo_rectangle(cr, x + 12, y + 12, w - 24, h - 24);
  fillGradient(cr, 0, y + h, 0, y, lighter(picture, 0.5), picture);
  strokeLine(cr, 2, darker(frame, 0.3));
  // Sized by the shorter side so that it fits upright and wide frames alike: 33.6 in a frame of 80
  // by 100.
  heartPath(cr, x + w / 2, y + h / 2 - 6, std::min(w, h) * 0.42);
  setColor(cr, withAlpha(hex(0xffffff), 0.85));
  cairo_fill(cr);
}

// size is not the full height: the pot takes 0.42 of it and the upright leaf another 0.8, so the
// plant stands 1.22 times size above the floor.
void drawPottedPlant(cairo_t* cr, double x, double floorY, double size, const Rgba& pot) {
  const double potW = size * 0.5, potH = size * 0.42;
  softShadow(cr, x + 8, floorY + 2, potW * 0.8, potW * 0.14, 0.4);
  // Leaves fanning up from the pot, two greens, each with its midrib.
  const Rgba leaf = hex(0x3f9a55), leaf2 = hex(0x5cbf6a);
  for (int k = 0; k < 9; ++k) {
    // The leaves fan from about 22 to 158 degrees, right to left, with k = 4 straight up.
    const double a = kPi * (0.12 + 0.76 * k / 8.0);
    // The remainder runs 0, 2, 1 and repeats, giving lengths of 0.55, 0.8 and 0.675 of size, so
    // neighbouring leaves differ without any random numbers.
    const double len = size * (0.55 + 0.25 * ((k * 5) % 3) / 2.0);
    Saved s(cr);
    cairo_translate(cr, x, floorY + potH);
    // The leaf is drawn along the y axis, which already points at 90 degrees, so only the
    // difference is turned. The saved state ends with each pass, which keeps the turns from adding
    // up.
    cairo_rotate(cr, a - kPi / 2);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.22, len * 0.3, len * 0.16, len * 0.8, 0, len);
    cairo_curve_to(cr, -len * 0.16, len * 0.8, -len * 0.22, len * 0.3, 0, 0);
    cairo_close_path(cr);
    fillPreserve(cr, k % 2 ? leaf : leaf2);
    strokeLine(cr, 1.5, darker(leaf, 0.4));
    cairo_move_to(cr, 0, len * 0.05);
    cairo_line_to(cr, 0, len * 0.9);
    strokeLine(cr, 1.5, withAlpha(lighter(leaf2, 0.5), 0.7));
  }
  cairo_move_to(cr, x - potW / 2, floorY + potH);
  cairo_line_to(cr, x + potW / 2, floorY + potH);
  cairo_line_to(cr, x + potW * 0.36, floorY);
  cairo_line_to(cr, x - potW * 0.36, floorY);
  cairo_close_path(cr);
  roundFill(cr, x - potW / 2, x + potW / 2, pot);
  strokeLine(cr, 2, darker(pot, 0.45));
  // The rim overlaps the top of the pot and covers the point where all the leaves start.
  roundedRect(cr, x - potW / 2 - 6, floorY + potH - 14, potW + 12, 20, 5);
  roundFill(cr, x - potW / 2 - 6, x + potW / 2 + 6, lighter(pot, 0.1));
  strokeLine(cr, 2, darker(pot, 0.45));
}

// x is the table's pedestal; the chair stands 0.38 of size to its right and is painted first to be
// behind it. For size 200 the seat is 84 above the floor and the table top 124.
void drawBistroSet(cairo_t* cr, double x, double floorY, double size) {
  const Rgba metal = hex(0x4a3a44), wood = hex(0xa86a3c);
  softShadow(cr, x + 10, floorY + 2, size * 0.55, size * 0.08, 0.4);
  // The chair behind the table, on the right: bentwood back, seat and splayed legs.
  const double cx = x + size * 0.38, seatY = floorY + size * 0.42;
  for (double u : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + u * size * 0.12, seatY);
    cairo_line_to(cr, cx + u * size * 0.17, floorY);
  }
  strokeLine(cr, 6, darker(wood, 0.3));
  cairo_move_to(cr, cx - size * 0.12, seatY);
  cairo_curve_to(cr, cx - size * 0.16, seatY + size * 0.5, cx + size * 0.16, seatY + size * 0.5,
                 cx + size * 0.12, seatY);
  strokeLine(cr, 9, darker(wood, 0.3));
  // The same curve again with a thinner, lighter pen, which leaves 2.5 units of the dark stroke
  // showing on each side as the rail's edges.
  cairo_move_to(cr, cx - size * 0.12, seatY);
  cairo_curve_to(cr, cx - size * 0.16, seatY + size * 0.5, cx + size * 0.16, seatY + size * 0.5,
                 cx + size * 0.12, seatY);
  strokeLine(cr, 4, lighter(wood, 0.2));
  ellipse(cr, cx, seatY, size * 0.17, size * 0.045);
  roundFill(cr, cx - size * 0.17, cx + size * 0.17, wood);
  strokeLine(cr, 2, darker(wood, 0.45));
  // The table: a pedestal on a cross foot under a round marble top.
  const double topY = floorY + size * 0.62;
  cairo_rectangle(cr, x - 6, floorY + 8, 12, topY - floorY - 8);
  roundFill(cr, x - 6, x + 6, metal);
  // Clears the pedestal, which would otherwise be outlined along with the cross foot.
  cairo_new_path(cr);
  cairo_move_to(cr, x - size * 0.2, floorY + 2);
  cairo_curve_to(cr, x - size * 0.1, floorY + 14, x + size * 0.1, floorY + 14, x + size * 0.2, floorY + 2);
  strokeLine(cr, 7, metal);
  cairo_rectangle(cr, x - size * 0.3, topY - 8, size * 0.6, 8);
  roundFill(cr, x - size * 0.3, x + size * 0.3, hex(0xd8d2cc));
  cairo_new_path(cr);
  ellipse(cr, x, topY, size * 0.3, size * 0.06);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - size * 0.3, 0, x + size * 0.3, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.84, 0.82);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeLine(cr, 2, hex(0x9a948e));
  // A cup and saucer on it.
  ellipse(cr, x - size * 0.06, topY + 4, size * 0.08, size * 0.018);
  fillPreserve(cr, hex(0xffffff));
  strokeLine(cr, 1.5, hex(0xb0a8a0));
  roundedRect(cr, x - size * 0.1, topY + 4, size * 0.08, size * 0.07, 6);
  fillPreserve(cr, hex(0xff8fb8));
  strokeLine(cr, 1.5, hex(0xc0507a));
}

// y is the foot of the stand and the width is half the height. The pole stops at 0.3 of the
// height, behind the skirt painted over it, whose hem hangs down to about 0.18.
void drawDressOnStand(cairo_t* cr, double x, double y, double height, const Rgba& cloth) {
  const double h = height, w = height * 0.5;
  // The stand's foot and pole, then the dress: a fitted bodice and a flared skirt in folds.
  cairo_move_to(cr, x - w * 0.3, y);
  cairo_line_to(cr, x + w * 0.3, y);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + h * 0.3);
  strokeLine(cr, 4, hex(0x6a5a70));
  cairo_move_to(cr, x - w * 0.2, y + h);
  cairo_curve_to(cr, x - w * 0.16, y + h * 0.8, x - w * 0.12, y + h * 0.7, x - w * 0.14, y + h * 0.62);
  cairo_line_to(cr, x - w * 0.5, y + h * 0.22);
  cairo_curve_to(cr, x - w * 0.2, y + h * 0.17, x + w * 0.2, y + h * 0.17, x + w * 0.5, y + h * 0.22);
  cairo_line_to(cr, x + w * 0.14, y + h * 0.62);
  cairo_curve_to(cr, x + w * 0.12, y + h * 0.7, x + w * 0.16, y + h * 0.8, x + w * 0.2, y + h);
  cairo_curve_to(cr, x + w * 0.08, y + h * 1.04, x - w * 0.08, y + h * 1.04, x - w * 0.2, y + h);
  cairo_close_path(cr);
  roundFill(cr, x - w * 0.5, x + w * 0.5, cloth);
  strokeLine(cr, 2, darker(cloth, 0.4));
  for (double u : {-0.25, 0.0, 0.25}) {
    // Folds start close together at the waist and fan out: the outer ones go from 0.075 to 0.35 of
    // w off the centre.
    cairo_move_to(cr, x + u * w * 0.3, y + h * 0.6);
    cairo_line_to(cr, x + u * w * 1.4, y + h * 0.24);
  }
  strokeLine(cr, 2, withAlpha(darker(cloth, 0.3), 0.6));
  cairo_move_to(cr, x - w * 0.14, y + h * 0.62);
  cairo_line_to(cr, x + w * 0.14, y + h * 0.62);
  strokeLine(cr, 4, lighter(cloth, 0.4));
}

// All heights derive from width: at 300 the seat is 60 above the floor and the ironwork ends at
// 138. The iron comes first so that the slats, which reach further out, cross in front of it.
void drawBench(cairo_t* cr, double x, double floorY, double width) {
  const Rgba wood = hex(0xb9794a), iron = hex(0x3f3a48);
  const double seatY = floorY + width * 0.2, backTop = seatY + width * 0.26;
  softShadow(cr, x + 10, floorY + 2, width * 0.56, width * 0.05, 0.4);
  // Cast-iron ends: a leg to the floor, an arm rest and the back's upright.
  for (double side : {-1.0, 1.0}) {
    const double ex = x + side * width * 0.42;
    cairo_move_to(cr, ex + side * 10, floorY);
    cairo_curve_to(cr, ex + side * 4, floorY + width * 0.08, ex, seatY - 20, ex, seatY);
    cairo_line_to(cr, ex - side * 4, backTop);
    cairo_move_to(cr, ex - side * 14, floorY);
    cairo_curve_to(cr, ex - side * 6, floorY + width * 0.08, ex, seatY - 20, ex, seatY);
    cairo_move_to(cr, ex + side * 2, seatY + width * 0.1);
    cairo_curve_to(cr, ex + side * 20, seatY + width * 0.12, ex + side * 22, seatY + width * 0.06,
                   ex + side * 12, seatY + width * 0.05);
    strokeLine(cr, 7, iron);
  }
  // Back slats, then the seat's front slat with its edge in shade.
  for (int k = 0; k < 3; ++k) {
    // Slats are 0.045 of width high and 0.065 apart from base to base, which leaves gaps of 0.02,
    // or 6 units on a bench 300 wide.
    const double y = seatY + width * 0.08 + k * width * 0.065;
    roundedRect(cr, x - width * 0.46, y, width * 0.92, width * 0.045, 4);
    fillGradient(cr, 0, y + width * 0.045, 0, y, lighter(wood, 0.2), darker(wood, 0.15));
    strokeLine(cr, 1.5, darker(wood, 0.45));
  }
  roundedRect(cr, x - width * 0.48, seatY - width * 0.03, width * 0.96, width * 0.06, 5);
  fillGradient(cr, 0, seatY + width * 0.03, 0, seatY - width * 0.03, lighter(wood, 0.3), darker(wood, 0.25));
  strokeLine(cr, 1.5, darker(wood, 0.45));
}

// top is the upper face of the slab, and the column must be more than 70 high for the shaft to
// have any length. Standing on 0 with top at 400, the shaft runs from 30 to 360, and the base and
// capital painted after it overlap its ends so that no gap shows.
void drawColumn(cairo_t* cr, double x, double floorY, double top, double width, const Rgba& stone) {
  const double half = width / 2;
  // The shaft, rounded by its light, with its flutes.
  cairo_rectangle(cr, x - half * 0.8, floorY + 30, width * 0.8, top - floorY - 70);
  roundFill(cr, x - half * 0.8, x + half * 0.8, stone);
  // Drops the shaft's rectangle so that the flutes' stroke does not outline it as well.
  cairo_new_path(cr);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, x + k * half * 0.3, floorY + 40);
    cairo_line_to(cr, x + k * half * 0.3, top - 50);
  }
  strokeLine(cr, 2, withAlpha(darker(stone, 0.3), 0.5));
  // The base's two steps and the capital's scrolls under its slab.
  roundedRect(cr, x - half, floorY, width, 18, 3);
  roundFill(cr, x - half, x + half, stone);
  strokeLine(cr, 1.5, darker(stone, 0.35));
  roundedRect(cr, x - half * 0.9, floorY + 16, width * 0.9, 16, 6);
  roundFill(cr, x - half * 0.9, x + half * 0.9, stone);
  strokeLine(cr, 1.5, darker(stone, 0.35));
  for (double side : {-1.0, 1.0}) {
    ellipse(cr, x + side * half * 0.8, top - 32, 12, 12);
    roundFill(cr, x + side * half * 0.8 - 12, x + side * half * 0.8 + 12, stone);
    strokeLine(cr, 1.5, darker(stone, 0.35));
  }
  roundedRect(cr, x - half * 1.05, top - 22, width * 1.05, 22, 3);
  roundFill(cr, x - half * 1.05, x + half * 1.05, stone);
  strokeLine(cr, 1.5, darker(stone, 0.35));
}

// y is near the bottom of the fitting, not its top. The chain simply runs 1000 units up, so no
// ceiling height is needed.
void drawChandelier(cairo_t* cr, double x, double y, double width) {
  const Rgba gold = hex(0xf5c542), goldDark = hex(0xa87912);
  const double r = width / 2;
  // The chain from above and the stem.
  cairo_move_to(cr, x, y + 1000);
  cairo_line_to(cr, x, y + 10);
  strokeLine(cr, 4, goldDark);
  // Arms curving out from the stem to their candle cups, the ring seen a little from below.
  for (int k = 0; k < 7; ++k) {
    // These angles give only the lower half of a flattened ring. For width 400 the outer cups
    // stand about 32 above y and the middle one 10 below it.
    const double a = kPi * (1.05 + 0.9 * k / 6.0);
    const double ax = x + std::cos(a) * r, ay = y + 40 + std::sin(a) * r * 0.25;
    cairo_move_to(cr, x, y + 20);
    cairo_curve_to(cr, x + (ax - x) * 0.4, y - 10, ax, ay - 30, ax, ay);
    strokeLine(cr, 5, gold);
    // Drops hanging under the arm, then the cup, candle and flame.
    for (int d = 1; d <= 2; ++d) {
      // The drops hang a quarter and half of the way from the cup to the stem, the second 10 lower
      // than the first.
      ellipse(cr, ax + (x - ax) * 0.25 * d, ay - 18 - d * 10, 4, 7);
      fillPreserve(cr, withAlpha(hex(0xe8f6ff), 0.9));
      strokeLine(cr, 1, hex(0x9fb8d0));
    }
    roundedRect(cr, ax - 10, ay, 20, 10, 3);
    fillPreserve(cr, gold);
    strokeLine(cr, 1.5, goldDark);
    cairo_rectangle(cr, ax - 4, ay + 10, 8, 24);
    fillPreserve(cr, hex(0xfff8e8));
    strokeLine(cr, 1, hex(0xd8c8a8));
    ellipse(cr, ax, ay + 42, 5, 9);
    setColor(cr, hex(0xffd36b));
    cairo_fill(cr);
    ellipse(cr, ax, ay + 42, 22, 22);
    // The glow ends at the same radius of 22 as the circle it fills, with zero alpha there, so no
    // rim shows.
    cairo_pattern_t* glow = cairo_pattern_create_radial(ax, ay + 42, 2, ax, ay + 42, 22);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  // The bowl under the stem with a crystal drop.
  ellipse(cr, x, y + 14, 26, 16);
  // The bowl follows the arms because it hides the point where they leave the stem.
  fillGradient(cr, 0, y + 30, 0, y - 2, lighter(gold, 0.3), goldDark);
  strokeLine(cr, 1.5, goldDark);
  ellipse(cr, x, y - 14, 7, 12);
  fillPreserve(cr, withAlpha(hex(0xe8f6ff), 0.9));
  strokeLine(cr, 1, hex(0x9fb8d0));
}

}  // namespace contentgen
