// Hair styles in body units. The hair is drawn over the face (category 13 lies above it), so
// every style leaves a window where the face shows below the fringe line. Every style keeps
// within kHairReach of the head's middle on her left side, where the results screen's mirrored
// rival meets the screen's edge; a ponytail or a braid may fall further on her right.
#include <cmath>
#include <vector>

#include "figure.h"
#include "items.h"

namespace contentgen {
namespace {

using namespace figure;

constexpr double kHairCx = 523;
constexpr double kHairReach = kHairCx - kLeftLimit - 4;

// The head outline of the face image, in body units.
void headPath(cairo_t* cr, double inset) {
  const double ox = kFaceOrigin.x, oy = kFaceOrigin.y;
  cairo_move_to(cr, ox + 172, oy + 418 - inset);
  cairo_curve_to(cr, ox + 262, oy + 418 - inset, ox + 318 - inset, oy + 360, ox + 318 - inset,
                 oy + 250);
  cairo_curve_to(cr, ox + 318 - inset, oy + 150, ox + 262, oy + 62, ox + 172, oy + 28);
  cairo_curve_to(cr, ox + 82, oy + 62, ox + 26 + inset, oy + 150, ox + 26 + inset, oy + 250);
  cairo_curve_to(cr, ox + 26 + inset, oy + 360, ox + 82, oy + 418 - inset, ox + 172,
                 oy + 418 - inset);
  cairo_close_path(cr);
}

enum class Fringe { Bangs, Side, Middle, Back, Curtain };

// The fringe's lower edge from the viewer's left to the right, as the top of the face window.
// Soft bangs are rounded locks of uneven length whose tips lean the same way.
void fringeLine(cairo_t* cr, Fringe f) {
  switch (f) {
    case Fringe::Bangs: {
      struct Tip {
        double x, y;
      };
      constexpr Tip kTips[] = {{388, 2398}, {440, 2392}, {494, 2386}, {548, 2390}, {602, 2396},
                               {652, 2404}};
      cairo_line_to(cr, 300, 2404);
      double x = 360, y = 2430;
      cairo_line_to(cr, x, y);
      for (const Tip& t : kTips) {
        // Down the lock's left side to its rounded tip, then up into the notch beside it.
        cairo_curve_to(cr, x + 10, y - 14, t.x - 22, t.y, t.x - 6, t.y);
        const double nx = t.x + 26, ny = t.y + 24 + (t.x > kHairCx ? 4 : 0);
        cairo_curve_to(cr, t.x + 10, t.y, t.x + 20, ny - 10, nx, ny);
        x = nx;
        y = ny;
      }
      cairo_line_to(cr, 750, 2430);
      break;
    }
    case Fringe::Side:
      // Swept from a part above her left eye down over her right brow, ending in a soft wisp.
      cairo_line_to(cr, 300, 2380);
      cairo_curve_to(cr, 380, 2392, 420, 2372, 452, 2384);
      cairo_curve_to(cr, 520, 2420, 600, 2500, 690, 2545);
      cairo_line_to(cr, 750, 2545);
      break;
    case Fringe::Middle:
      cairo_line_to(cr, 300, 2370);
      cairo_curve_to(cr, 420, 2420, 500, 2480, kHairCx, 2540);
      cairo_curve_to(cr, 546, 2480, 626, 2420, 750, 2370);
      break;
    case Fringe::Curtain:
      // Curtain bangs: parted high in the middle, falling in two soft arches past the eyes.
      cairo_line_to(cr, 300, 2352);
      cairo_curve_to(cr, 380, 2356, 400, 2400, 440, 2440);
      cairo_curve_to(cr, 478, 2478, 506, 2512, kHairCx, 2520);
      cairo_curve_to(cr, 540, 2512, 568, 2478, 606, 2440);
      cairo_curve_to(cr, 646, 2400, 666, 2356, 750, 2352);
      break;
    case Fringe::Back:
      cairo_line_to(cr, 300, 2440);
      cairo_curve_to(cr, 420, 2510, 626, 2510, 750, 2440);
      break;
  }
}

// Clears the face below the fringe line (inside the group the item is drawn in).
void cutFaceWindow(cairo_t* cr, Fringe f) {
  Saved s(cr);
  headPath(cr, 10);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_move_to(cr, 300, 2000);
  fringeLine(cr, f);
  cairo_line_to(cr, 750, 2000);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void cap(cairo_t* cr, Shape& shape, double ry) {
  ellipse(cr, kHairCap.x, kHairCap.y, kHairCapRx, ry);
  shape.add();
}

// A lock falling from beside the head to `bottom`, its outer edge `reach` from the middle.
void lock(cairo_t* cr, Shape& shape, bool left, double bottom, double width, double wave,
          double reach = kHairReach) {
  const double s = left ? -1 : 1;
  std::vector<LimbPoint> pts;
  const double top = 2430;
  const int n = 6;
  for (int k = 0; k <= n; ++k) {
    const double t = k / static_cast<double>(n);
    const double y = top + (bottom - top) * t;
    const double w = width * (1 - 0.25 * t);
    const double x = kHairCx + s * (reach - width / 2 - std::abs(wave) - 6 * (1 - std::sin(t * kPi))) +
                     wave * std::sin(t * kPi * 3) * s;
    pts.push_back({x, y, w});
  }
  limbPath(cr, pts);
  shape.add();
}

// Light from above: a sheen over the crown and darker ends, strand lines from the part, all
// drawn only where there is hair.
void shade(cairo_t* cr, const Rgba& c, double bottom, Fringe f) {
  Saved atop(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 200, 1600, 700, 1100);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 2640, 0, bottom);
  const Rgba top = lighter(c, 0.12), end = darker(c, 0.28);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, end.r, end.g, end.b, 0.6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The sheen: a soft band across the crown, brightest in its middle.
  const double part = f == Fringe::Side ? kHairCx - 70 : kHairCx;
  for (int k = 0; k < 4; ++k) {
    cairo_new_path(cr);
    cairo_arc(cr, part, 2400, 150 - k * 3, kPi * (0.22 + k * 0.03), kPi * (0.78 - k * 0.03));
    strokeLine(cr, 34 - k * 8, withAlpha(lighter(c, 0.55), 0.16 + k * 0.06));
  }
  // Strands from the part over the crown and down the lengths.
  for (int k = -4; k <= 4; ++k) {
    if (k == 0) continue;
    cairo_move_to(cr, part + k * 6, 2598 - std::abs(k) * 4);
    cairo_curve_to(cr, part + k * 36, 2560, kHairCx + k * 46, 2490, kHairCx + k * 44, 2440);
  }
  strokeLine(cr, 2.5, withAlpha(darker(c, 0.4), 0.55));
  for (double x : {kHairCx - 150.0, kHairCx - 120.0, kHairCx + 120.0, kHairCx + 150.0}) {
    cairo_move_to(cr, x, 2380);
    cairo_curve_to(cr, x + (x < kHairCx ? -6 : 6), 2200, x, 2000, x + (x < kHairCx ? 6 : -6), bottom + 40);
  }
  strokeLine(cr, 2.5, withAlpha(darker(c, 0.4), 0.45));
  // A soft shadow the fringe casts along its own edge.
  cairo_move_to(cr, 300, 2000);
  fringeLine(cr, f);
  strokeLine(cr, 22, withAlpha(darker(c, 0.3), 0.35));
}

// Strokes that mark the fringe's locks from the hairline to their tips.
void fringeStrands(cairo_t* cr, const Rgba& c, Fringe f) {
  if (f != Fringe::Bangs) return;
  Saved atop(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  for (double x : {414.0, 468.0, 520.0, 574.0, 626.0}) {
    cairo_move_to(cr, x + 18, 2530);
    cairo_curve_to(cr, x + 10, 2480, x, 2440, x - 4, 2410);
  }
  strokeLine(cr, 2.5, withAlpha(darker(c, 0.4), 0.5));
}

void hairTie(cairo_t* cr, double x, double y, double rx, double ry, int item) {
  ellipse(cr, x, y, rx, ry);
  fillPreserve(cr, hex(clothPalette()[static_cast<std::size_t>(item % 22)]));
  strokeLine(cr, 2, hex(0x333333));
}

}  // namespace

void drawHair(cairo_t* cr, int item) {
  const ItemLook l = lookFor(13, item, 11, hairPalette());
  const Rgba c = l.main;
  Shape shape(cr);
  Fringe fringe = Fringe::Bangs;
  double bottom = 1800;
  switch (l.style) {
    case 0:  // long and straight with soft bangs
      cap(cr, shape, 212);
      lock(cr, shape, true, 1805, 96, 0);
      lock(cr, shape, false, 1805, 96, 0);
      break;
    case 1:  // a chin-length bob with soft bangs, its ends turned under
      cap(cr, shape, 212);
      cairo_move_to(cr, kHairCx - kHairReach + 4, 2420);
      cairo_curve_to(cr, kHairCx - kHairReach, 2330, kHairCx - kHairReach + 2, 2240, kHairCx - kHairReach + 30,
                     2196);
      cairo_curve_to(cr, kHairCx - 140, 2176, kHairCx - 120, 2188, kHairCx - 112, 2200);
      cairo_line_to(cr, kHairCx + 112, 2200);
      cairo_curve_to(cr, kHairCx + 120, 2188, kHairCx + 140, 2176, kHairCx + kHairReach - 30, 2196);
      cairo_curve_to(cr, kHairCx + kHairReach - 2, 2240, kHairCx + kHairReach, 2330, kHairCx + kHairReach - 4,
                     2420);
      cairo_close_path(cr);
      shape.add();
      bottom = 2200;
      break;
    case 2:  // high ponytail, hair pulled back, the tail over her right shoulder
      fringe = Fringe::Back;
      cap(cr, shape, 208);
      limbPath(cr, {{kHairCx + 130, 2545, 90}, {kHairCx + 196, 2430, 96}, {kHairCx + 200, 2150, 82},
                    {kHairCx + 186, 1900, 40}});
      shape.add();
      bottom = 1900;
      break;
    case 3: {  // long curls with a middle part
      fringe = Fringe::Middle;
      cap(cr, shape, 210);
      for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 9; ++k) {
          const double y = 2420 - k * 70;
          const double r = 50 - k * 2;
          const double x = kHairCx + (side ? 1 : -1) * (kHairReach - r - ((k % 2) ? 0 : 14));
          ellipse(cr, x, y, r, 46);
          shape.add();
        }
      }
      for (int k = 0; k < 9; ++k) {
        const double a = kPi * (0.1 + 0.8 * k / 8.0);
        ellipse(cr, kHairCx + std::cos(a) * 150, 2395 + std::sin(a) * 158, 40, 46);
        shape.add();
      }
      bottom = 1850;
      break;
    }
    case 4:  // twin tails tied below the ears
      cap(cr, shape, 212);
      for (double s : {-1.0, 1.0}) {
        limbPath(cr, {{kHairCx + s * 150, 2470, 66}, {kHairCx + s * (kHairReach - 42), 2330, 84},
                      {kHairCx + s * (kHairReach - 46), 2100, 78}, {kHairCx + s * (kHairReach - 48), 1920, 36}});
        shape.add();
      }
      bottom = 1920;
      break;
    case 5:  // space buns with short locks, parted in the middle
      fringe = Fringe::Middle;
      cap(cr, shape, 206);
      ellipse(cr, kHairCx - 118, 2556, 56, 52);
      shape.add();
      ellipse(cr, kHairCx + 118, 2556, 56, 52);
      shape.add();
      lock(cr, shape, true, 2260, 72, 0);
      lock(cr, shape, false, 2260, 72, 0);
      bottom = 2260;
      break;
    case 6:  // pixie with a side sweep
      fringe = Fringe::Side;
      cap(cr, shape, 200);
      bottom = 2320;
      break;
    case 7:  // long waves with a side part
      fringe = Fringe::Side;
      cap(cr, shape, 212);
      lock(cr, shape, true, 1800, 92, 14);
      lock(cr, shape, false, 1800, 92, 14);
      break;
    case 8: {  // a loose braid over her right shoulder, the other side tucked behind the ear
      fringe = Fringe::Side;
      cap(cr, shape, 210);
      lock(cr, shape, true, 2250, 64, 0);
      const double x0 = kHairCx + 168, y0 = 2330;
      for (int k = 0; k < 8; ++k) {
        const double t = k / 7.0;
        const double x = x0 + 20 * std::sin(t * kPi * 0.8) - t * 30, y = y0 - k * 62;
        ellipse(cr, x + ((k % 2) ? 10 : -10), y, 44 - k * 3, 40);
        shape.add();
      }
      // The tuft below the tie.
      cairo_move_to(cr, x0 - 40, 1880);
      cairo_curve_to(cr, x0 - 60, 1820, x0 - 40, 1790, x0 - 30, 1780);
      cairo_curve_to(cr, x0 - 20, 1800, x0 - 10, 1790, x0, 1776);
      cairo_curve_to(cr, x0 + 6, 1800, x0 + 10, 1840, x0 - 10, 1880);
      cairo_close_path(cr);
      shape.add();
      bottom = 1800;
      break;
    }
    case 9:  // a shoulder-length lob with curtain bangs and ends flicked out
      fringe = Fringe::Curtain;
      cap(cr, shape, 212);
      for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, kHairCx + s * 170, 2440);
        cairo_curve_to(cr, kHairCx + s * 186, 2330, kHairCx + s * 176, 2180, kHairCx + s * 168, 2110);
        cairo_curve_to(cr, kHairCx + s * 176, 2090, kHairCx + s * kHairReach, 2070, kHairCx + s * kHairReach, 2040);
        cairo_curve_to(cr, kHairCx + s * 160, 2046, kHairCx + s * 130, 2066, kHairCx + s * 120, 2100);
        cairo_line_to(cr, kHairCx + s * 120, 2440);
        cairo_close_path(cr);
        shape.add();
      }
      bottom = 2040;
      break;
    default:  // a sleek top knot with two loose tendrils framing the face
      fringe = Fringe::Back;
      cap(cr, shape, 204);
      ellipse(cr, kHairCx, 2590, 84, 56);
      shape.add();
      for (double s : {-1.0, 1.0}) {
        limbPath(cr, {{kHairCx + s * 160, 2400, 22}, {kHairCx + s * 172, 2300, 18}, {kHairCx + s * 162, 2220, 16},
                      {kHairCx + s * 172, 2150, 10}});
        shape.add();
      }
      bottom = 2150;
      break;
  }
  shape.paint(Pattern::Plain, c, c, 1.0, 3.0);
  shade(cr, c, bottom, fringe);
  fringeStrands(cr, c, fringe);
  if (l.style == 8) {
    // The braid's crossings and its tie.
    Saved atop(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    for (int k = 0; k < 8; ++k) {
      const double t = k / 7.0;
      const double x = kHairCx + 168 + 20 * std::sin(t * kPi * 0.8) - t * 30 + ((k % 2) ? 10 : -10);
      const double y = 2330 - k * 62;
      cairo_move_to(cr, x - 36 + k * 2, y + 20);
      cairo_curve_to(cr, x - 10, y - 10, x + 10, y - 20, x + 34 - k * 2, y - 26);
    }
    strokeLine(cr, 3, withAlpha(darker(c, 0.45), 0.7));
  }
  if (l.style == 2) hairTie(cr, kHairCx + 150, 2520, 22, 14, item);
  if (l.style == 4)
    for (double s : {-1.0, 1.0}) hairTie(cr, kHairCx + s * (kHairReach - 42), 2430, 20, 13, item);
  if (l.style == 8) hairTie(cr, kHairCx + 148, 1886, 20, 12, item);
  if (l.style == 10) {
    // The knot's wrap.
    Saved atop(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_arc(cr, kHairCx, 2520, 80, kPi * 0.3, kPi * 0.7);
    strokeLine(cr, 8, withAlpha(darker(c, 0.4), 0.6));
  }
  cutFaceWindow(cr, fringe);
}

}  // namespace contentgen
