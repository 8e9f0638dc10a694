// Hair styles in body units. The hair is drawn over the face (category 13 lies above it), so
// every style leaves a window where the face shows below the fringe line.
#include <cmath>

#include "figure.h"
#include "items.h"

namespace contentgen {
namespace {

using namespace figure;

constexpr double kPi = 3.14159265358979323846;
constexpr double kCx = 523;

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

enum class Fringe { Bangs, Side, Middle, Back };

// Clears the face below the fringe line (inside the group the item is drawn in).
void cutFaceWindow(cairo_t* cr, Fringe f) {
  Saved s(cr);
  headPath(cr, 10);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_move_to(cr, 300, 2000);
  switch (f) {
    case Fringe::Bangs:
      cairo_line_to(cr, 300, 2420);
      cairo_line_to(cr, 400, 2432);
      for (int k = 0; k < 8; ++k) {
        const double x = 400 + k * 31;
        cairo_line_to(cr, x + 15, 2412 + (k % 2) * 6);
        cairo_line_to(cr, x + 31, 2436);
      }
      cairo_line_to(cr, 750, 2420);
      break;
    case Fringe::Side:
      cairo_line_to(cr, 300, 2380);
      cairo_curve_to(cr, 420, 2420, 560, 2520, 690, 2545);
      cairo_line_to(cr, 750, 2545);
      break;
    case Fringe::Middle:
      cairo_line_to(cr, 300, 2370);
      cairo_curve_to(cr, 420, 2420, 500, 2480, kCx, 2540);
      cairo_curve_to(cr, 546, 2480, 626, 2420, 750, 2370);
      break;
    case Fringe::Back:
      cairo_line_to(cr, 300, 2440);
      cairo_curve_to(cr, 420, 2510, 626, 2510, 750, 2440);
      break;
  }
  cairo_line_to(cr, 750, 2000);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void cap(cairo_t* cr, Shape& shape, double ry) {
  ellipse(cr, kHairCap.x, kHairCap.y, kHairCapRx, ry);
  shape.add();
}

void lock(cairo_t* cr, Shape& shape, bool left, double bottom, double width, double wave) {
  const double s = left ? -1 : 1;
  std::vector<LimbPoint> pts;
  const double top = 2430;
  const int n = 6;
  for (int k = 0; k <= n; ++k) {
    const double t = k / static_cast<double>(n);
    const double y = top + (bottom - top) * t;
    const double x = kCx + s * (160 + 14 * std::sin(t * kPi)) + wave * std::sin(t * kPi * 3) * s;
    pts.push_back({x, y, width * (1 - 0.25 * t)});
  }
  limbPath(cr, pts);
  shape.add();
}

void strands(cairo_t* cr, const Rgba& c, double bottom) {
  for (int k = -3; k <= 3; ++k) {
    cairo_move_to(cr, kCx + k * 40, 2595 - std::abs(k) * 14);
    cairo_curve_to(cr, kCx + k * 52, 2540, kCx + k * 60, 2480, kCx + k * 58, 2450);
  }
  strokeLine(cr, 3, withAlpha(darker(c, 0.35), 0.7));
  for (double x : {kCx - 170.0, kCx + 170.0}) {
    cairo_move_to(cr, x, 2380);
    cairo_curve_to(cr, x + (x < kCx ? -6 : 6), 2200, x, 2000, x + (x < kCx ? 6 : -6), bottom + 40);
  }
  strokeLine(cr, 3, withAlpha(darker(c, 0.35), 0.6));
  cairo_arc(cr, kCx - 40, 2450, 150, kPi * 0.55, kPi * 0.75);
  strokeLine(cr, 9, withAlpha(lighter(c, 0.5), 0.6));
}

}  // namespace

void drawHair(cairo_t* cr, int item) {
  const ItemLook l = lookFor(13, item, 8, hairPalette());
  const Rgba c = l.main;
  Shape shape(cr);
  Fringe fringe = Fringe::Bangs;
  double bottom = 1800;
  switch (l.style) {
    case 0:  // long and straight with bangs
      cap(cr, shape, 212);
      lock(cr, shape, true, 1805, 110, 0);
      lock(cr, shape, false, 1805, 110, 0);
      break;
    case 1:  // bob
      cap(cr, shape, 212);
      roundedRect(cr, kCx - 200, 2200, 110, 260, 30);
      shape.add();
      roundedRect(cr, kCx + 90, 2200, 110, 260, 30);
      shape.add();
      bottom = 2200;
      break;
    case 2:  // high ponytail, hair pulled back
      fringe = Fringe::Back;
      cap(cr, shape, 208);
      limbPath(cr, {{kCx + 130, 2545, 90}, {kCx + 178, 2420, 92}, {kCx + 174, 2150, 80},
                    {kCx + 175, 1900, 44}});
      shape.add();
      bottom = 1900;
      break;
    case 3: {  // long curls with a middle part
      fringe = Fringe::Middle;
      cap(cr, shape, 210);
      for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 9; ++k) {
          const double y = 2420 - k * 70;
          const double x = kCx + (side ? 1 : -1) * (160 + ((k % 2) ? 18 : -6));
          ellipse(cr, x, y, 58 - k * 2, 48);
          shape.add();
        }
      }
      for (int k = 0; k < 9; ++k) {
        const double a = kPi * (0.1 + 0.8 * k / 8.0);
        ellipse(cr, kCx + std::cos(a) * 170, 2395 + std::sin(a) * 158, 52, 48);
        shape.add();
      }
      bottom = 1850;
      break;
    }
    case 4:  // twin tails
      cap(cr, shape, 212);
      limbPath(cr, {{kCx - 165, 2470, 70}, {kCx - 190, 2330, 96}, {kCx - 185, 2100, 88},
                    {kCx - 180, 1920, 40}});
      shape.add();
      limbPath(cr, {{kCx + 165, 2470, 70}, {kCx + 190, 2330, 96}, {kCx + 185, 2100, 88},
                    {kCx + 180, 1920, 40}});
      shape.add();
      bottom = 1920;
      break;
    case 5:  // space buns
      cap(cr, shape, 206);
      ellipse(cr, kCx - 128, 2548, 58, 54);
      shape.add();
      ellipse(cr, kCx + 128, 2548, 58, 54);
      shape.add();
      lock(cr, shape, true, 2260, 80, 0);
      lock(cr, shape, false, 2260, 80, 0);
      bottom = 2260;
      break;
    case 6:  // pixie with a side sweep
      fringe = Fringe::Side;
      cap(cr, shape, 200);
      bottom = 2320;
      break;
    default:  // long waves with a side part
      fringe = Fringe::Side;
      cap(cr, shape, 212);
      lock(cr, shape, true, 1800, 100, 16);
      lock(cr, shape, false, 1800, 100, 16);
      break;
  }
  shape.paint(Pattern::Plain, c, c, 1.0, 3.0);
  {
    // Strands only where there is hair (the item has its own group).
    Saved atop(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    strands(cr, c, bottom);
  }
  if (l.style == 2 || l.style == 4) {
    // Hair ties.
    for (double x : l.style == 2 ? std::vector<double>{kCx + 150} : std::vector<double>{kCx - 180, kCx + 180}) {
      ellipse(cr, x, l.style == 2 ? 2520 : 2430, 22, 14);
      fillPreserve(cr, hex(clothPalette()[static_cast<std::size_t>(item % 22)]));
      strokeLine(cr, 2, hex(0x333333));
    }
  }
  cutFaceWindow(cr, fringe);
}

}  // namespace contentgen
