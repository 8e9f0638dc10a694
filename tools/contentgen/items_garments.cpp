// Dresses, tops, jeans, skirts, jackets and shoes, drawn on the figure in body units.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "body_paths.h"
#include "cloth.h"
#include "figure.h"
#include "items.h"

namespace contentgen {
namespace {

using namespace figure;

constexpr double kCx = 566;  // the torso's middle line

// The body's edge (plus a little ease) at height y, between the armpit and the hips.
double edge(bool left, double y) {
  struct Key {
    double y, l, r;
  };
  static constexpr Key kKeys[] = {{1900, kChestL - 4, kChestR + 4}, {kChestY, kChestL - 6, kChestR + 6},
                                  {kWaistY, kWaistL - 6, kWaistR + 6}, {kHipY, kHipL - 10, kHipR + 10},
                                  {1100, kHipL - 8, kHipR + 8}};
  if (y >= kKeys[0].y) return left ? kKeys[0].l : kKeys[0].r;
  for (std::size_t i = 0; i + 1 < std::size(kKeys); ++i) {
    const Key& a = kKeys[i];
    const Key& b = kKeys[i + 1];
    if (y <= a.y && y >= b.y) {
      const double t = (a.y - y) / (a.y - b.y);
      const double u = 0.5 - 0.5 * std::cos(t * 3.14159265358979);  // eased between the keys
      return left ? a.l + (b.l - a.l) * u : a.r + (b.r - a.r) * u;
    }
  }
  return left ? kKeys[4].l : kKeys[4].r;
}

// Necklines of tops and dresses. The first group covers the shoulders; the others leave them bare.
enum class Neck { Crew, Scoop, Vee, Square, Boat, Collar, Turtle, Strapless, Sweetheart, Straps, Halter, OffShoulder };

bool coversShoulders(Neck n) { return n <= Neck::Turtle; }

// The outline of a bodice from its neckline down to bottomY, along the body's sides with `ease`
// to spare; `flare` widens it below the waist (peplums, tunics, flared tops).
void bodicePath(cairo_t* cr, Neck neck, double bottomY, double flare = 0, double ease = 0) {
  const double topY = neck == Neck::OffShoulder ? 1935 : 1905;
  auto side = [&](bool left, double y) {
    double x = edge(left, y) + (left ? -ease : ease);
    if (flare > 0 && y < kWaistY) {
      const double u = (kWaistY - y) / std::max(1.0, kWaistY - bottomY);
      x += (left ? -1 : 1) * flare * std::pow(u, 1.4);
    }
    return x;
  };
  const bool shoulders = coversShoulders(neck);
  const double nw = neck == Neck::Boat ? 46 : 10;
  const double ny = neck == Neck::Boat ? 2035 : 2052;
  if (shoulders) {
    cairo_move_to(cr, kNeckX - kNeckHalf - nw, ny);
    cairo_curve_to(cr, kNeckX - 90, ny - 20, kShoulderL.x + 40, 2004, kShoulderL.x - 2 - ease, 1990);
    cairo_curve_to(cr, kShoulderL.x - 14 - ease, 1960, kChestL - 10 - ease, 1915, side(true, 1880), 1880);
  } else {
    cairo_move_to(cr, side(true, topY), topY);
  }
  for (double y = 1860; y > bottomY; y -= 20) cairo_line_to(cr, side(true, y), y);
  cairo_line_to(cr, side(true, bottomY), bottomY);
  const double l = side(true, bottomY), r = side(false, bottomY);
  cairo_curve_to(cr, l + (r - l) * 0.3, bottomY - 12, l + (r - l) * 0.7, bottomY - 12, r, bottomY);
  for (double y = bottomY + 20; y < 1880; y += 20) cairo_line_to(cr, side(false, y), y);
  if (shoulders) {
    cairo_line_to(cr, side(false, 1880), 1880);
    cairo_curve_to(cr, kChestR + 10 + ease, 1915, kShoulderR.x + 14 + ease, 1960, kShoulderR.x + 2 + ease, 1992);
    cairo_curve_to(cr, kShoulderR.x - 40, 2006, kNeckX + 90, ny - 20, kNeckX + kNeckHalf + nw, ny);
    const double xr = kNeckX + kNeckHalf + nw, xl = kNeckX - kNeckHalf - nw;
    switch (neck) {
      case Neck::Scoop: cairo_curve_to(cr, xr - 10, 1930, xl + 10, 1930, xl, ny); break;
      case Neck::Vee:
        cairo_line_to(cr, kNeckX, 1910);
        cairo_line_to(cr, xl, ny);
        break;
      case Neck::Square:
        cairo_line_to(cr, xr + 6, 1950);
        cairo_line_to(cr, xl - 6, 1950);
        cairo_line_to(cr, xl, ny);
        break;
      case Neck::Boat: cairo_curve_to(cr, xr - 20, 2018, xl + 20, 2018, xl, ny); break;
      case Neck::Turtle: cairo_line_to(cr, xl, ny); break;
      default: cairo_curve_to(cr, xr - 8, 2004, xl + 8, 2004, xl, ny); break;
    }
  } else {
    cairo_line_to(cr, side(false, topY), topY);
    const double xl = side(true, topY), xr = side(false, topY);
    if (neck == Neck::Sweetheart) {
      cairo_curve_to(cr, xr - 30, topY + 36, kCx + 40, topY + 40, kCx, topY - 30);
      cairo_curve_to(cr, kCx - 40, topY + 40, xl + 30, topY + 36, xl, topY);
    } else {
      cairo_curve_to(cr, xr - 60, topY + 12, xl + 60, topY + 12, xl, topY);
    }
  }
  cairo_close_path(cr);
}

// What holds up a bodice that leaves the shoulders bare: straps, a halter round the neck, or
// the bands over the upper arms of an off-shoulder neckline.
void holders(cairo_t* cr, Shape& shape, Neck neck, double width) {
  for (bool left : {true, false}) {
    const double s = left ? -1 : 1;
    if (neck == Neck::Straps) {
      limbPath(cr, {{kCx + s * 95, 1900, width}, {kNeckX + s * 92, 2008, width}, {kNeckX + s * 70, 2040, width * 0.9}});
    } else if (neck == Neck::Halter) {
      limbPath(cr, {{kCx + s * 70, 1900, width * 1.6}, {kNeckX + s * 46, 1990, width * 1.3}, {kNeckX + s * 30, 2070, width}});
    } else if (neck == Neck::OffShoulder) {
      std::vector<LimbPoint> pts;
      for (double t : {0.14, 0.26, 0.36}) {
        LimbPoint p = armAt(left, t);
        p.width += 26;
        pts.push_back(p);
      }
      limbPath(cr, pts);
    } else {
      continue;
    }
    shape.add();
  }
}

// The left arm's elbow juts out towards kLeftLimit: a sleeve lies close on its outer side there
// (taking its ease on the inner side), so that the girl mirrored at the right edge of the
// results screen keeps her sleeves on the screen.
constexpr double kSleeveLimit = kLeftLimit - 2;

void keepClearOfLeftLimit(std::vector<LimbPoint>& pts) {
  for (LimbPoint& p : pts) {
    const double l = p.x - p.width / 2, r = p.x + p.width / 2;
    if (l >= kSleeveLimit) continue;
    p.x = (kSleeveLimit + r) / 2;
    p.width = r - kSleeveLimit;
  }
}

// x, or a little right of kSleeveLimit where x would pass it, the bend smooth.
double softlyRightOfLimit(double x) {
  const double soft = 16, l = kSleeveLimit + 2;
  return l + soft * std::log1p(std::exp((x - l) / soft));
}

// A sleeve down to t1 along the arm: 0.18 a cap, 0.3 short, 0.5 to the elbow, 0.75 three
// quarters, 1 long to the wrist.
void sleeve(cairo_t* cr, Shape& shape, bool left, double t1, double grow = 14) {
  std::vector<LimbPoint> pts;
  for (double t : {0.0, 0.22, 0.5, 0.75, 1.0}) {
    if (t > t1 - 0.02) break;
    pts.push_back(armAt(left, t));
  }
  pts.push_back(armAt(left, t1));
  for (LimbPoint& p : pts) p.width += 2 * grow;
  if (left) keepClearOfLeftLimit(pts);
  limbPath(cr, pts);
  shape.add();
}

// A bell sleeve: fitted to the elbow, flaring wide to the wrist.
void bellSleeve(cairo_t* cr, Shape& shape, bool left) {
  std::vector<LimbPoint> pts;
  for (double t : {0.0, 0.3, 0.5, 0.75, 0.95}) {
    LimbPoint p = armAt(left, t);
    p.width += t < 0.5 ? 26 : 26 + (t - 0.5) * 150;
    pts.push_back(p);
  }
  if (left) keepClearOfLeftLimit(pts);
  limbPath(cr, pts);
  shape.add();
}

void puff(cairo_t* cr, Shape& shape, bool left) {
  const LimbPoint p = armAt(left, 0.12);
  ellipse(cr, p.x + (left ? -8 : 8), p.y + 6, 66, 62);
  shape.add();
}

// The middle of the legs at height y: a skirt's hem is centred on it so that it hangs round
// both legs.
double legsCentre(double y) {
  const double hipC = (kHipJointL.x + kHipJointR.x) / 2, kneeC = (kKneeL.x + kKneeR.x) / 2,
               ankleC = (kAnkleL.x + kAnkleR.x) / 2;
  const double kneeY = (kKneeL.y + kKneeR.y) / 2, ankleY = (kAnkleL.y + kAnkleR.y) / 2;
  if (y >= kWaistY) return kCx;
  if (y >= kHipJointL.y) return kCx + (hipC - kCx) * (kWaistY - y) / (kWaistY - kHipJointL.y);
  if (y >= kneeY) return hipC + (kneeC - hipC) * (kHipJointL.y - y) / (kHipJointL.y - kneeY);
  return kneeC + (ankleC - kneeC) * std::min(1.0, (kneeY - y) / (kneeY - ankleY));
}

// Where a skirt `half` wide at height y is centred: round the legs, moved right as far as its
// left side must to stay right of kLeftLimit (a full skirt then swings out over her right hip).
double skirtCentre(double y, double half) { return std::max(legsCentre(y), kLeftLimit + 6 + half); }

// Where along a leg (t) height y lies.
double legT(bool left, double y) {
  const Pt hip = left ? kHipJointL : kHipJointR, knee = left ? kKneeL : kKneeR, ankle = left ? kAnkleL : kAnkleR;
  if (y >= knee.y) return std::max(0.0, 0.5 * (hip.y - y) / (hip.y - knee.y));
  return std::min(1.0, 0.5 + 0.5 * (knee.y - y) / (knee.y - ankle.y));
}

// Half the width a skirt needs at y round centre cx to cover the hips or both legs.
double coverHalf(double y, double cx) {
  if (y >= kHipJointL.y) return std::max(cx - edge(true, y), edge(false, y) - cx);
  const LimbPoint l = legAt(true, legT(true, y)), r = legAt(false, legT(false, y));
  return std::max(cx - (l.x - l.width / 2), (r.x + r.width / 2) - cx) + 6;
}

enum class Flow { ALine, Gown, Fitted, Mermaid };
enum class Hem { Curve, Scallop, Points, HighLow };

// A skirt (alone or as a dress's lower half) from topY down to hemY, `hemHalf` wide at the hem,
// its hem centred on the legs.
void skirtPath(cairo_t* cr, double topY, double hemY, double hemHalf, Flow flow, Hem hem, double ease = 8) {
  auto half = [&](double y) {
    const double cx = legsCentre(y);
    const double cover = coverHalf(y, cx) + ease;
    const double top = std::max(kCx - edge(true, topY), edge(false, topY) - kCx) + 2;
    const double u = std::clamp((topY - y) / (topY - hemY), 0.0, 1.0);
    double h = top;
    switch (flow) {
      case Flow::ALine: h = top + (hemHalf - top) * (1 - (1 - u) * (1 - u)); break;
      case Flow::Gown: h = top + (hemHalf - top) * (1 - std::pow(1 - u, 2.4)); break;
      case Flow::Fitted: h = cover + (hemHalf - cover) * std::pow(u, 3); break;
      case Flow::Mermaid: h = u < 0.72 ? cover : cover + (hemHalf - cover) * std::pow((u - 0.72) / 0.28, 1.6); break;
    }
    return std::max(h, cover);
  };
  const double step = (topY - hemY) / 30;
  const double drop = hem == Hem::HighLow ? 170 : 0;  // the left side hangs lower
  const double cxH = skirtCentre(hemY, hemHalf), x0 = cxH - hemHalf, x1 = cxH + hemHalf;
  auto centre = [&](double y) { return skirtCentre(y, half(y)); };
  cairo_move_to(cr, centre(topY) - half(topY), topY);
  for (double y = topY - step; y > hemY + 1; y -= step) {
    const double yy = y - drop * std::pow((topY - y) / (topY - hemY), 2);
    cairo_line_to(cr, centre(y) - half(y), yy);
  }
  cairo_line_to(cr, x0, hemY - drop);
  switch (hem) {
    case Hem::Scallop: {
      const int n = 8;
      for (int k = 0; k < n; ++k) {
        const double a = x0 + (x1 - x0) * k / n, b = x0 + (x1 - x0) * (k + 1) / n;
        cairo_curve_to(cr, a, hemY - 40, b, hemY - 40, b, hemY);
      }
      break;
    }
    case Hem::Points:
      cairo_line_to(cr, x0 + hemHalf * 0.5, hemY - 80);
      cairo_line_to(cr, cxH, hemY);
      cairo_line_to(cr, x0 + hemHalf * 1.5, hemY - 80);
      cairo_line_to(cr, x1, hemY);
      break;
    case Hem::HighLow:
      cairo_curve_to(cr, x0 + hemHalf * 0.6, hemY - drop - 20, x1 - hemHalf * 0.6, hemY - 20, x1, hemY);
      break;
    default:
      cairo_curve_to(cr, x0 + hemHalf * 0.6, hemY - 22, x1 - hemHalf * 0.6, hemY - 22, x1, hemY);
      break;
  }
  for (double y = hemY + step; y < topY - 1; y += step) cairo_line_to(cr, centre(y) + half(y), y);
  cairo_line_to(cr, centre(topY) + half(topY), topY);
  cairo_close_path(cr);
}

void buttons(cairo_t* cr, double x, double top, double bottom, int n, const Rgba& c) {
  for (int k = 0; k < n; ++k) {
    const double y = top - (top - bottom) * k / std::max(1, n - 1);
    ellipse(cr, x, y, 9, 9);
    fillPreserve(cr, c);
    strokeLine(cr, 2, darker(c, 0.5));
  }
}

void collar(cairo_t* cr, const Rgba& c, const Rgba& line) {
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, kNeckX, 2000);
    cairo_line_to(cr, kNeckX + s * 52, 2062);
    cairo_line_to(cr, kNeckX + s * 82, 2030);
    cairo_line_to(cr, kNeckX + s * 70, 1978);
    cairo_close_path(cr);
    fillPreserve(cr, c);
    strokeLine(cr, 2.5, line);
  }
}

void turtleNeck(cairo_t* cr, Shape& shape) {
  roundedRect(cr, kNeckX - kNeckHalf - 10, 2020, 2 * kNeckHalf + 20, 110, 14);
  shape.add();
}

void belt(cairo_t* cr, double y, const Rgba& c) {
  cairo_move_to(cr, kWaistL - 8, y + 18);
  cairo_line_to(cr, kWaistR + 8, y + 18);
  cairo_line_to(cr, kWaistR + 8, y - 18);
  cairo_line_to(cr, kWaistL - 8, y - 18);
  cairo_close_path(cr);
  fillPreserve(cr, c);
  strokeLine(cr, 2.5, darker(c, 0.5));
  roundedRect(cr, kCx - 22, y - 22, 44, 44, 8);
  strokeLine(cr, 6, hex(0xf5c542));
}

void ruffleLine(cairo_t* cr, double y, double half, const Rgba& c, double cx = kCx) {
  const int n = 9;
  cairo_move_to(cr, cx - half, y);
  for (int k = 0; k < n; ++k) {
    const double x0 = cx - half + 2 * half * k / n, x1 = cx - half + 2 * half * (k + 1) / n;
    cairo_curve_to(cr, x0, y - 22, x1, y - 22, x1, y);
  }
  strokeLine(cr, 4, darker(c, 0.35));
}


// ---- Folds: where cloth gathers on this figure ---------------------------------------------

// Folds falling from a waist or a bust to a hem, spreading as the skirt widens: deeper where
// it flares, a few shallow ones in a fitted skirt. `from` is how far down the skirt they begin.
void skirtFolds(cairo_t* cr, const Rgba& base, double topY, double hemY, double hemHalf, double depth,
                double from = 0.12) {
  const double topHalf = std::max(kCx - edge(true, topY), edge(false, topY) - kCx);
  const int n = std::clamp(static_cast<int>(hemHalf / 42), 3, 7);
  const double w = 12 + hemHalf * 0.07;
  for (int k = 0; k < n; ++k) {
    const double u = n == 1 ? 0.5 : static_cast<double>(k) / (n - 1);
    const double jitter = (mixBits(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(hemY)) % 100) / 100.0;
    const double start = from + 0.18 * jitter;
    const double y0 = topY - (topY - hemY) * start;
    const double x0 = legsCentre(y0) + (u - 0.5) * 2 * topHalf * 0.7;
    const double x1 = skirtCentre(hemY, hemHalf) + (u - 0.5) * 2 * hemHalf * 0.82;
    fold(cr, base, x0, y0, x1, hemY - 4, w * (0.8 + 0.4 * jitter), depth, (u - 0.5) * 20);
  }
}

// The drape of a bodice: folds from the bust's sides in towards the waist, and the bust lit.
void bodiceFolds(cairo_t* cr, const Rgba& base, double bottomY, double depth) {
  for (bool left : {true, false}) {
    const double s = left ? -1 : 1;
    const double x0 = kCx + s * (kChestR - kChestL) * 0.36;
    fold(cr, base, x0, kChestY - 30, kCx + s * 34, std::max(bottomY + 30, kWaistY - 40), 20, depth, s * 14);
  }
  sheen(cr, {{kCx - 70, kChestY + 50, 20}, {kCx - 60, kChestY - 10, 34}, {kCx - 44, kChestY - 90, 14}}, 0.22 * depth);
}

// Creases of a sleeve down to t1: across the inside of the elbow when it reaches it, and
// bunching above the cuff of a long one.
void sleeveFolds(cairo_t* cr, const Rgba& base, double t1, double grow, double depth) {
  for (bool left : {true, false}) {
    auto across = [&](double t, double w, double bow) {
      const LimbPoint a = armAt(left, t - 0.02), b = armAt(left, t + 0.02);
      double dx = b.x - a.x, dy = b.y - a.y;
      const double len = std::max(1e-9, std::hypot(dx, dy));
      dx /= len, dy /= len;
      const LimbPoint p = armAt(left, t);
      const double h = (p.width / 2 + grow) * 0.8;
      fold(cr, base, p.x + dy * h, p.y - dx * h, p.x - dy * h * 0.4, p.y + dx * h * 0.4, w, depth, bow);
    };
    if (t1 >= 0.55) {
      across(0.46, 12, 8);
      across(0.53, 10, 6);
    }
    if (t1 >= 0.9) across(t1 - 0.08, 10, -6);
    if (t1 > 0.2) {
      // From the armpit down the sleeve.
      const LimbPoint a = armAt(left, 0.05), b = armAt(left, std::min(t1, 0.4));
      const double off = (left ? 1 : -1) * (a.width / 2 + grow) * 0.45;
      fold(cr, base, a.x + off, a.y, b.x + off * 0.6, b.y, 14, depth * 0.8, 0);
    }
  }
}

// Creases of trouser legs down to hemT: from the crotch over the thighs, behind the knees and
// stacked above a long hem; `denim` lightens the fronts of the thighs as worn jeans fade.
void legFolds(cairo_t* cr, const Rgba& base, double hemT, double growTop, double depth, bool denim) {
  for (bool left : {true, false}) {
    const double s = left ? -1 : 1;
    if (denim) {
      const LimbPoint a = legAt(left, 0.04), b = legAt(left, std::min(hemT, 0.42));
      sheen(cr, {{a.x - s * 6, a.y, 36}, {(a.x + b.x) / 2 - s * 8, (a.y + b.y) / 2, 48}, {b.x - s * 6, b.y, 20}}, 0.32);
      // Whiskers: short lighter creases on the top of the thigh, fanning up from the crotch.
      for (int k = 0; k < 3; ++k) {
        const double x0 = kCrotch.x + s * 16, y0 = kCrotch.y + 4 - k * 30;
        const double x1 = x0 + s * (74 - k * 14), y1 = y0 + 26 - k * 4;
        sheen(cr, {{x0, y0, 2}, {(x0 + x1) / 2, (y0 + y1) / 2 + 4, 8}, {x1, y1, 2}}, 0.45);
      }
    }
    if (hemT > 0.3) {
      const LimbPoint p = legAt(left, 0.2);
      fold(cr, base, kCrotch.x + s * 10, kCrotch.y - 10, p.x - s * (p.width / 2 + growTop) * 0.2, p.y - 40, 16, depth * 0.8, s * 10);
    }
    auto across = [&](double t, double w, double bow) {
      const LimbPoint p = legAt(left, t);
      const double h = (p.width / 2 + growTop * (1 - t)) * 0.85;
      fold(cr, base, p.x - h, p.y + 8, p.x + h, p.y - 8, w, depth, bow);
    };
    if (hemT >= 0.6) {
      across(0.48, 12, -10);
      across(0.55, 10, -8);
    }
    if (hemT >= 0.85) {
      across(hemT - 0.1, 11, 8);
      across(hemT - 0.05, 9, -6);
    }
  }
}

// Topstitching along a hem: the garment's outline moved up by `up`, dashed and kept inside the
// garment, so that it runs parallel to the hem (and fades into the side seams).
void hemStitches(cairo_t* cr, const Shape& shape, const Rgba& thread, double up, const std::function<void()>& outline) {
  shape.overlay([&] {
    Saved s(cr);
    cairo_translate(cr, 0, up);
    outline();
    stitches(cr, thread, 2.5, 10);
  });
}
// A ruffle across a skirt at height y, centred where the skirt is.
void skirtRuffle(cairo_t* cr, double y, double half, const Rgba& c) { ruffleLine(cr, y, half, c, skirtCentre(y, half + 14)); }


// A cotton skirt's print, spread row by row down the skirt as it flares (see fannedPrint).
void skirtPrint(cairo_t* cr, const Shape& shape, Pattern p, const Rgba& base, const Rgba& second, double scale,
                double topY, double hemY, double hemHalf) {
  if (p == Pattern::Plain) return;
  double x0, y0, x1, y1;
  shape.extents(x0, y0, x1, y1);
  const double topHalf = std::max(kCx - edge(true, topY), edge(false, topY) - kCx);
  const double hemCentre = skirtCentre(hemY, hemHalf);
  shape.overlay([&] {
    fannedPrint(
        cr, [&] { drawPattern(cr, p, x0, y0, x1, y1, base, second, scale); }, topY, hemY, topHalf,
        hemHalf, [&](double y) { return kCx + (hemCentre - kCx) * std::clamp((topY - y) / (topY - hemY), 0.0, 1.0); },
        x0, x1);
  });
}
}  // namespace

void drawDress(cairo_t* cr, int item) {
  // Thirteen cuts, all one piece from the bodice to a hem at the knee (about 740) or below.
  struct Cut {
    Neck neck;
    double sleeveT;  // 0: sleeveless
    double waistY, hemY, hemHalf;
    Flow flow;
    Hem hem;
  };
  static constexpr Cut kCuts[] = {
      {Neck::Crew, 0, kWaistY, 760, 190, Flow::ALine, Hem::Curve},           // sleeveless shift
      {Neck::Straps, 0, kWaistY, 600, 190, Flow::ALine, Hem::Curve},         // slip dress
      {Neck::Sweetheart, 0, kWaistY, 320, 265, Flow::Gown, Hem::Scallop},    // ball gown
      {Neck::Crew, 0.16, kWaistY, 740, 235, Flow::Gown, Hem::Curve},         // puff-sleeved party dress
      {Neck::OffShoulder, 0, kWaistY, 310, 210, Flow::Mermaid, Hem::Curve},  // mermaid gown
      {Neck::Collar, 0.3, kWaistY, 730, 180, Flow::ALine, Hem::Curve},       // shirt dress
      {Neck::Square, 0, kWaistY, 590, 235, Flow::ALine, Hem::Curve},         // tiered sundress
      {Neck::Vee, 1, kWaistY, 720, 195, Flow::ALine, Hem::Curve},            // wrap dress
      {Neck::Halter, 0, kWaistY, 740, 205, Flow::ALine, Hem::HighLow},       // high-low halter
      {Neck::Straps, 0, 1760, 330, 235, Flow::ALine, Hem::Curve},            // empire maxi
      {Neck::Turtle, 1, kWaistY, 750, 120, Flow::Fitted, Hem::Curve},        // sweater dress
      {Neck::Straps, 0, kWaistY, 760, 200, Flow::ALine, Hem::Curve},         // pinafore
      {Neck::Boat, 0.16, kWaistY, 640, 285, Flow::Gown, Hem::Points},        // tulle princess dress
  };
  constexpr int kStyles = static_cast<int>(std::size(kCuts));
  ItemLook l = lookFor(1, item, kStyles, clothPalette());
  if (item == 0) l.main = hex(0xffb8cf), l.second = hex(0xffffff);
  const Cut& cut = kCuts[l.style];
  Shape shape(cr);
  bodicePath(cr, cut.neck, cut.waistY - 30);
  shape.add();
  holders(cr, shape, cut.neck, l.style == 9 ? 28 : (l.style == 11 ? 40 : 18));
  if (l.style == 3 || l.style == 12) {
    puff(cr, shape, true);
    puff(cr, shape, false);
  } else if (cut.sleeveT > 0) {
    sleeve(cr, shape, true, cut.sleeveT, l.style == 10 ? 16 : 12);
    sleeve(cr, shape, false, cut.sleeveT, l.style == 10 ? 16 : 12);
  }
  if (cut.neck == Neck::Turtle) turtleNeck(cr, shape);
  skirtPath(cr, cut.waistY, cut.hemY, cut.hemHalf, cut.flow, cut.hem);
  shape.add();
  // What each cut is made of: slips and gowns in satin, the sweater dress knitted, the
  // pinafore in denim, the princess dress in tulle; prints only on the cotton ones.
  static constexpr Fabric kFabrics[] = {Fabric::Cotton, Fabric::Satin,  Fabric::Satin,  Fabric::Cotton, Fabric::Satin,
                                        Fabric::Cotton, Fabric::Cotton, Fabric::Cotton, Fabric::Satin,  Fabric::Cotton,
                                        Fabric::Knit,   Fabric::Denim,  Fabric::Tulle};
  const Fabric fabric = kFabrics[l.style];
  shape.paint(Pattern::Plain, l.main, l.second, 1.2);
  if (fabric == Fabric::Cotton) skirtPrint(cr, shape, l.pattern, l.main, l.second, 1.2, cut.waistY, cut.hemY, cut.hemHalf);
  finishCloth(shape, fabric, l.main);
  shape.overlay([&] {
    bodiceFolds(cr, l.main, cut.waistY - 30, 0.8);
    skirtFolds(cr, l.main, cut.waistY, cut.hemY, cut.hemHalf, cut.flow == Flow::Fitted ? 0.6 : 1.0,
               cut.flow == Flow::Mermaid ? 0.62 : 0.1);
    if (cut.sleeveT > 0.2) sleeveFolds(cr, l.main, cut.sleeveT, 12, 0.9);
  });
  if ((fabric == Fabric::Cotton || fabric == Fabric::Denim) && cut.hem == Hem::Curve)
    hemStitches(cr, shape, fabric == Fabric::Denim ? hex(0xe8b04a) : darker(l.main, 0.3), 20,
                [&] { skirtPath(cr, cut.waistY, cut.hemY, cut.hemHalf, cut.flow, cut.hem); });
  const Rgba line = darker(l.main, 0.4);
  auto waistBand = [&](double y, const Rgba& c) {
    cairo_move_to(cr, edge(true, y) - 4, y + 14);
    cairo_line_to(cr, edge(false, y) + 4, y + 14);
    cairo_line_to(cr, edge(false, y) + 4, y - 14);
    cairo_line_to(cr, edge(true, y) - 4, y - 14);
    cairo_close_path(cr);
    fillPreserve(cr, c);
    strokeLine(cr, 2, darker(c, 0.4));
  };
  switch (l.style) {
    case 1:
      skirtRuffle(cr, cut.hemY + 30, cut.hemHalf - 14, l.main);
      break;
    case 2:
      skirtRuffle(cr, cut.hemY + 120, cut.hemHalf - 40, l.main);
      skirtRuffle(cr, cut.hemY + 300, cut.hemHalf - 90, l.main);
      waistBand(kWaistY - 20, l.second);
      break;
    case 3:
      waistBand(kWaistY - 20, l.second);
      drawBow(cr, kCx + 40, kWaistY - 20, 34, l.second);
      break;
    case 5:
      belt(cr, kWaistY - 20, darker(l.second, 0.2));
      collar(cr, hex(0xffffff), line);
      buttons(cr, kCx - 8, 1960, 1560, 5, hex(0xffffff));
      break;
    case 6:
      for (double y : {1180.0, 890.0}) skirtRuffle(cr, y, coverHalf(y, legsCentre(y)) + 30 + (1180 - y) * 0.2, l.main);
      break;
    case 7:
      cairo_move_to(cr, kNeckX - 50, 2040);
      cairo_curve_to(cr, kCx, 1800, kCx + 60, 1560, kWaistR, kWaistY - 20);
      strokeLine(cr, 3, line);
      drawBow(cr, kWaistR - 10, kWaistY - 20, 30, l.main);
      break;
    case 9:
      waistBand(1760, l.second);
      break;
    case 10:
      for (double y : {790.0, 775.0}) {
        cairo_move_to(cr, legsCentre(y) - 125, y);
        cairo_line_to(cr, legsCentre(y) + 125, y);
      }
      strokeLine(cr, 3, line);
      break;
    case 11: {
      // The bib and its pocket, buttons on the straps.
      roundedRect(cr, kCx - 60, 1250, 120, 90, 14);
      fillPreserve(cr, darker(l.main, 0.12));
      strokeLine(cr, 3, line);
      buttons(cr, kCx - 90, 1890, 1890, 1, hex(0xf5c542));
      buttons(cr, kCx + 90, 1890, 1890, 1, hex(0xf5c542));
      break;
    }
    case 12:
      waistBand(kWaistY - 20, l.second);
      skirtRuffle(cr, 1000, 200, l.main);
      break;
    default:
      break;
  }
}

void drawTop(cairo_t* cr, int item) {
  // Fourteen cuts, all ending at the waist (1440..1465), above it for crop tops (1600..1680)
  // or just below it for the tunic (1390).
  struct Cut {
    Neck neck;
    double sleeveT, hemY, flare;
  };
  static constexpr Cut kCuts[] = {
      {Neck::Crew, 0.3, 1455, 0},        // T-shirt
      {Neck::Straps, 0, 1640, 0},        // cami crop top
      {Neck::Collar, 0.12, 1465, 0},     // puff-sleeved blouse
      {Neck::Scoop, 0, 1450, 0},         // tank top
      {Neck::Crew, 1, 1440, 0},          // sweater
      {Neck::OffShoulder, 0, 1460, 0},   // off-shoulder top
      {Neck::Collar, 0.75, 1450, 0},     // shirt with rolled sleeves
      {Neck::Turtle, 1, 1450, 0},        // turtleneck
      {Neck::Square, 0, 1405, 55},       // peplum top
      {Neck::Halter, 0, 1620, 0},        // halter crop top
      {Neck::Vee, 0.75, 1455, 0},        // wrap top
      {Neck::Crew, 1, 1425, 0},          // hoodie
      {Neck::Strapless, 0, 1680, 0},     // bandeau
      {Neck::Vee, 0.9, 1390, 34},        // boho tunic
  };
  constexpr int kStyles = static_cast<int>(std::size(kCuts));
  ItemLook l = lookFor(2, item, kStyles, clothPalette());
  if (item == 0) l.main = hex(0xf8f8fc), l.second = hex(0xff8fb8);
  const Cut& cut = kCuts[l.style];
  Shape shape(cr);
  if (l.style == 11) {
    // The hood lying behind the neck.
    ellipse(cr, kNeckX, 2050, 118, 52);
    shape.add();
  }
  bodicePath(cr, cut.neck, cut.hemY, cut.flare, l.style == 4 || l.style == 11 ? 8 : 0);
  shape.add();
  holders(cr, shape, cut.neck, l.style == 9 ? 22 : 14);
  if (l.style == 2) {
    puff(cr, shape, true);
    puff(cr, shape, false);
  } else if (l.style == 13) {
    bellSleeve(cr, shape, true);
    bellSleeve(cr, shape, false);
  } else if (cut.sleeveT > 0) {
    const double grow = l.style == 11 ? 22 : (l.style == 4 ? 18 : 13);
    sleeve(cr, shape, true, cut.sleeveT, grow);
    sleeve(cr, shape, false, cut.sleeveT, grow);
  }
  if (cut.neck == Neck::Turtle) turtleNeck(cr, shape);
  // Sweaters, the ribbed tank, the turtleneck and the bandeau knitted; the cami and the halter
  // in satin; the rest cotton, which alone takes prints.
  static constexpr Fabric kFabrics[] = {Fabric::Cotton, Fabric::Satin,  Fabric::Cotton, Fabric::Knit, Fabric::Knit,
                                        Fabric::Cotton, Fabric::Cotton, Fabric::Knit,   Fabric::Cotton, Fabric::Satin,
                                        Fabric::Cotton, Fabric::Cotton, Fabric::Knit,   Fabric::Cotton};
  const Fabric fabric = kFabrics[l.style];
  shape.paint(fabric == Fabric::Cotton ? l.pattern : Pattern::Plain, l.main, l.second, 1.0);
  finishCloth(shape, fabric, l.main);
  shape.overlay([&] {
    bodiceFolds(cr, l.main, cut.hemY, 0.8);
    if (cut.flare > 0) skirtFolds(cr, l.main, kWaistY, cut.hemY, edge(false, cut.hemY) - kCx + cut.flare, 0.8, 0.05);
    if (cut.sleeveT > 0.2) sleeveFolds(cr, l.main, cut.sleeveT, 13, 0.9);
  });
  if (fabric == Fabric::Cotton)
    hemStitches(cr, shape, darker(l.main, 0.3), 18, [&] { bodicePath(cr, cut.neck, cut.hemY, cut.flare, 0); });
  const Rgba line = darker(l.main, 0.4);
  auto band = [&](double y, double h) {
    cairo_move_to(cr, edge(true, y) - 8, y);
    cairo_line_to(cr, edge(false, y) + 8, y);
    cairo_line_to(cr, edge(false, y + h) + 8, y + h);
    cairo_line_to(cr, edge(true, y + h) - 8, y + h);
    cairo_close_path(cr);
    fillPreserve(cr, darker(l.main, 0.12));
    strokeLine(cr, 2.5, line);
  };
  auto cuffs = [&](double grow) {
    for (bool left : {true, false}) {
      const LimbPoint a = armAt(left, 0.9), b = armAt(left, 1.0);
      limbPath(cr, {{a.x, a.y, a.width + 2 * grow}, {b.x, b.y, b.width + 2 * grow}});
      fillPreserve(cr, darker(l.main, 0.12));
      strokeLine(cr, 2.5, line);
    }
  };
  switch (l.style) {
    case 0:
      if (item == 0) break;
      heartPath(cr, kCx + 10, 1760, 90);
      fillPreserve(cr, withAlpha(l.second, 0.95));
      strokeLine(cr, 2.5, darker(l.second, 0.4));
      break;
    case 2:
      collar(cr, hex(0xffffff), line);
      buttons(cr, kCx - 8, 1960, 1520, 5, hex(0xffffff));
      break;
    case 4:
      band(cut.hemY, 40);
      cuffs(18);
      break;
    case 5:
      ruffleLine(cr, 1930, 160, l.main);
      break;
    case 6:
      collar(cr, hex(0xffffff), line);
      buttons(cr, kCx - 8, 1960, 1500, 6, darker(l.main, 0.2));
      roundedRect(cr, kCx + 30, 1740, 70, 70, 8);
      strokeLine(cr, 3, line);
      break;
    case 8:
      cairo_move_to(cr, edge(true, kWaistY), kWaistY);
      cairo_line_to(cr, edge(false, kWaistY), kWaistY);
      strokeLine(cr, 4, line);
      break;
    case 10:
      cairo_move_to(cr, kNeckX + 50, 2040);
      cairo_curve_to(cr, kCx, 1800, kCx - 60, 1560, kWaistL + 10, kWaistY - 10);
      strokeLine(cr, 3, line);
      drawBow(cr, kWaistL + 20, kWaistY - 10, 28, l.main);
      break;
    case 11:
      band(cut.hemY, 44);
      cuffs(22);
      roundedRect(cr, kCx - 95, 1470, 190, 120, 26);
      fillPreserve(cr, darker(l.main, 0.08));
      strokeLine(cr, 3, line);
      for (double x : {kNeckX - 24.0, kNeckX + 24.0}) {
        cairo_move_to(cr, x, 2030);
        cairo_line_to(cr, x + (x < kNeckX ? -4 : 4), 1900);
      }
      strokeLine(cr, 5, hex(0xffffff));
      break;
    case 12:
      drawBow(cr, kCx, 1870, 44, l.second);
      break;
    default:
      break;
  }
}

void drawJeans(cairo_t* cr, int item) {
  // Eleven cuts of trousers and shorts: a waistband, a fly and two legs that follow the body's.
  struct Cut {
    double topY;           // waistband top
    double hemT;           // down the leg: 0.2 shorts, 0.45 above the knee, 0.75 cropped, 1 ankle
    double growTop, growHem;  // ease round the thigh and at the hem
    bool denim;
  };
  static constexpr Cut kCuts[] = {
      {1470, 1.0, 16, 14, true},   // straight jeans
      {1440, 1.0, 8, 5, true},     // skinny jeans
      {1450, 1.0, 12, 46, true},   // flares
      {1440, 0.2, 16, 22, true},   // denim shorts
      {1440, 0.88, 26, 30, true},  // ripped boyfriend jeans, loose and rolled up the shin
      {1490, 1.0, 20, 52, false},  // wide-leg palazzo trousers
      {1480, 0.74, 18, 40, false}, // culottes
      {1450, 1.0, 30, 22, false},  // roomy cargo pants with cuffed ankles
      {1450, 0.43, 18, 24, false}, // bermuda shorts with turn-ups
      {1480, 0.84, 20, 2, false},  // high-waisted cigarette trousers with a belt, cropped
      {1440, 0.94, 34, 4, false},  // joggers: baggy thighs gathered into ankle cuffs
  };
  constexpr int kStyles = static_cast<int>(std::size(kCuts));
  const ItemLook l = lookFor(3, item, kStyles, clothPalette());
  const Cut& cut = kCuts[l.style];
  const Rgba denim = mix(hex(0x3d6fb6), hex(0x1f3f7a), 0.3 * (item % 3));
  const Rgba base = item == 0 ? hex(0x4a7cc4) : (cut.denim ? mix(denim, l.main, 0.15) : l.main);
  const Pattern pattern = cut.denim || item == 0 ? Pattern::Plain : (item % 2 ? l.pattern : Pattern::Plain);
  auto legPoints = [&](bool left) {
    std::vector<LimbPoint> pts;
    const Pt hip = left ? kHipJointL : kHipJointR;
    pts.push_back({hip.x, hip.y + 60, kThigh + 2 * cut.growTop + 10});
    for (double t : {0.0, 0.22, 0.5, 0.62, 0.82, 1.0}) {
      if (t > cut.hemT - 0.02) break;
      LimbPoint p = legAt(left, t);
      p.width += 2 * (cut.growTop + (cut.growHem - cut.growTop) * t / cut.hemT);
      pts.push_back(p);
    }
    LimbPoint hem = legAt(left, cut.hemT);
    hem.width = std::max(hem.width, 60.0) + 2 * cut.growHem;
    pts.push_back(hem);
    return pts;
  };
  Shape shape(cr);
  // The seat from the waistband over the hips down to the crotch.
  const double top = cut.topY;
  cairo_move_to(cr, edge(true, top) - 4, top);
  cairo_line_to(cr, edge(false, top) + 4, top);
  cairo_curve_to(cr, edge(false, kHipY) + 6, kHipY + 80, edge(false, kHipY) + 8, kHipY, kHipR + 8, 1170);
  cairo_line_to(cr, kCrotch.x + 10, kCrotch.y - 12);
  cairo_line_to(cr, kHipL - 8, 1170);
  cairo_curve_to(cr, edge(true, kHipY) - 8, kHipY, edge(true, kHipY) - 6, kHipY + 80, edge(true, top) - 4, top);
  cairo_close_path(cr);
  shape.add();
  for (bool left : {true, false}) {
    limbPath(cr, legPoints(left), false);
    shape.add();
  }
  shape.paint(pattern, base, l.second, 0.9);
  finishCloth(shape, cut.denim || item == 0 ? Fabric::Denim : (l.style == 9 ? Fabric::Wool : Fabric::Cotton), base, 1, true);
  shape.overlay([&] { legFolds(cr, base, cut.hemT, cut.growTop, 0.9, cut.denim || item == 0); });
  const Rgba stitch = cut.denim || item == 0 ? hex(0xe8b04a) : lighter(base, 0.45);
  const Rgba line = darker(base, 0.45);
  // Waistband with belt loops.
  cairo_move_to(cr, edge(true, top) - 4, top);
  cairo_line_to(cr, edge(false, top) + 4, top);
  cairo_line_to(cr, edge(false, top - 44) + 6, top - 44);
  cairo_line_to(cr, edge(true, top - 44) - 6, top - 44);
  cairo_close_path(cr);
  fillPreserve(cr, l.style == 10 ? darker(base, 0.15) : darker(base, 0.08));
  strokeLine(cr, 2.5, line);
  if (l.style != 10) {
    for (double x : {edge(true, top) + 18, kCx - 60, kCx + 60, edge(false, top) - 18}) {
      cairo_move_to(cr, x, top + 2);
      cairo_line_to(cr, x, top - 48);
    }
    strokeLine(cr, 6, darker(base, 0.25));
    ellipse(cr, kCx + 4, top - 22, 10, 10);
    fillPreserve(cr, hex(0xd9a441));
    strokeLine(cr, 2, hex(0x8a6414));
  } else {
    // Joggers: a drawstring instead of the button and fly.
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(cr, kCx + s * 10, top - 30);
      cairo_curve_to(cr, kCx + s * 20, top - 70, kCx + s * 14, top - 100, kCx + s * 24, top - 130);
    }
    strokeLine(cr, 5, hex(0xffffff));
  }
  // Fly, front pockets and the seams down the legs.
  if (l.style != 10) {
    cairo_move_to(cr, kCx - 4, top - 44);
    cairo_line_to(cr, kCx - 4, 1250);
    cairo_curve_to(cr, kCx - 4, 1215, kCx - 20, 1205, kCx - 40, 1215);
    strokeLine(cr, 3, stitch);
  }
  for (double s : {-1.0, 1.0}) {
    const double x = s < 0 ? edge(true, top - 44) + 4 : edge(false, top - 44) - 4;
    cairo_move_to(cr, x, top - 48);
    cairo_curve_to(cr, x - s * 30, top - 60, x - s * 60, top - 90, x - s * 66, top - 48);
  }
  strokeLine(cr, 3, stitch);
  for (bool left : {true, false}) {
    const double side = left ? -1 : 1;
    cairo_move_to(cr, legAt(left, 0.05).x + side * (legAt(left, 0.05).width / 2 + cut.growTop - 10), legAt(left, 0.05).y);
    for (double t = 0.1; t <= cut.hemT - 0.03; t += 0.05) {
      const LimbPoint p = legAt(left, t);
      const double g = cut.growTop + (cut.growHem - cut.growTop) * t / cut.hemT;
      cairo_line_to(cr, p.x + side * (p.width / 2 + g - 10), p.y);
    }
    strokeLine(cr, 2.5, withAlpha(stitch, 0.8));
  }
  // The inner edge of each leg from the crotch down, so that legs that touch stay two legs.
  for (bool left : {true, false}) {
    const double side = left ? 1 : -1;
    bool first = true;
    for (double t = 0.1; t <= cut.hemT + 1e-6; t += 0.05) {
      const LimbPoint p = legAt(left, std::min(t, cut.hemT));
      const double g = cut.growTop + (cut.growHem - cut.growTop) * t / cut.hemT;
      const double w = std::max(p.width, t >= cut.hemT - 0.05 ? 60.0 : 0.0) / 2 + g;
      if (first) cairo_move_to(cr, p.x + side * w, p.y); else cairo_line_to(cr, p.x + side * w, p.y);
      first = false;
    }
    strokeLine(cr, 3, line);
  }
  // Hems: turn-ups, cuffs and rips.
  for (bool left : {true, false}) {
    const auto pts = legPoints(left);
    const LimbPoint a = pts.back(), b = pts[pts.size() - 2];
    const double dx = a.x - b.x, dy = a.y - b.y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    auto bandAt = [&](double back, double h, const Rgba& c) {
      const double cx = a.x - ux * back, cy = a.y - uy * back, w = a.width / 2 + 2;
      cairo_move_to(cr, cx - uy * w, cy + ux * w);
      cairo_line_to(cr, cx + uy * w, cy - ux * w);
      cairo_line_to(cr, cx + uy * w - ux * h, cy - ux * w - uy * h);
      cairo_line_to(cr, cx - uy * w - ux * h, cy + ux * w - uy * h);
      cairo_close_path(cr);
      fillPreserve(cr, c);
      strokeLine(cr, 2.5, line);
    };
    if (l.style == 3 || l.style == 4 || l.style == 8) bandAt(0, 40, lighter(base, 0.12));
    if (l.style == 7 || l.style == 10) bandAt(0, 34, darker(base, 0.15));
  }
  if (l.style == 4) {
    for (bool left : {true, false}) {
      const LimbPoint k = legAt(left, 0.48);
      ellipse(cr, k.x, k.y, 30, 11);
      setColor(cr, hex(0xf4e8dc));
      cairo_fill(cr);
      for (int t = -1; t <= 1; ++t) {
        cairo_move_to(cr, k.x - 32, k.y + t * 8);
        cairo_line_to(cr, k.x + 32, k.y + t * 8);
      }
      strokeLine(cr, 2, lighter(base, 0.5));
    }
  }
  if (l.style == 7) {
    // Cargo pockets on the outer thighs, standing out of the leg's line.
    for (bool left : {true, false}) {
      const LimbPoint p = legAt(left, 0.3);
      const double x = p.x + (left ? -1 : 1) * (p.width / 2 + cut.growTop - 8);
      roundedRect(cr, x - 32, p.y - 50, 64, 90, 8);
      fillPreserve(cr, darker(base, 0.1));
      strokeLine(cr, 2.5, line);
      cairo_move_to(cr, x - 32, p.y + 22);
      cairo_line_to(cr, x + 32, p.y + 22);
      strokeLine(cr, 2.5, line);
    }
  }
  if (l.style == 9) {
    belt(cr, top - 22, darker(l.second, 0.2));
    // Pressed creases down the front of the legs.
    for (bool left : {true, false}) {
      cairo_move_to(cr, legAt(left, 0.05).x, legAt(left, 0.05).y);
      cairo_line_to(cr, legAt(left, cut.hemT - 0.02).x, legAt(left, cut.hemT - 0.02).y);
    }
    strokeLine(cr, 2.5, darker(base, 0.25));
  }
}

void drawSkirt(cairo_t* cr, int item) {
  // Ten cuts from the waist: minis (about 1050), to the knee (780) and maxis (500).
  struct Cut {
    double topY, hemY, hemHalf;
    Flow flow;
    Hem hem;
  };
  static constexpr Cut kCuts[] = {
      {1470, 1030, 180, Flow::ALine, Hem::Curve},    // A-line mini
      {1470, 760, 215, Flow::ALine, Hem::Curve},     // pleated midi
      {1450, 1010, 236, Flow::Gown, Hem::Points},    // tutu
      {1480, 520, 190, Flow::ALine, Hem::Curve},     // maxi with a ruffle
      {1480, 790, 118, Flow::Fitted, Hem::Curve},    // pencil skirt with a slit
      {1470, 1060, 235, Flow::Gown, Hem::Curve},     // skater skirt
      {1470, 850, 210, Flow::ALine, Hem::HighLow},   // wrap skirt
      {1470, 640, 205, Flow::Gown, Hem::Scallop},    // tiered ruffle skirt
      {1440, 1080, 160, Flow::Fitted, Hem::Curve},   // button-front denim mini
      {1470, 960, 200, Flow::Gown, Hem::Curve},      // bubble skirt
  };
  constexpr int kStyles = static_cast<int>(std::size(kCuts));
  ItemLook l = lookFor(4, item, kStyles, clothPalette());
  if (item == 0) l.main = hex(0xff7fb3), l.second = hex(0xffffff);
  const Cut& cut = kCuts[l.style];
  const Rgba base = l.style == 8 ? hex(0x4a7cc4) : l.main;
  Shape shape(cr);
  skirtPath(cr, cut.topY, cut.hemY, cut.hemHalf, cut.flow, cut.hem);
  shape.add();
  // The tutu in tulle, the pencil skirt in wool, the wrap and bubble skirts in satin, the mini
  // in denim; the rest cotton, which alone takes prints.
  static constexpr Fabric kFabrics[] = {Fabric::Cotton, Fabric::Cotton, Fabric::Tulle, Fabric::Cotton, Fabric::Wool,
                                        Fabric::Cotton, Fabric::Satin,  Fabric::Cotton, Fabric::Denim, Fabric::Satin};
  const Fabric fabric = kFabrics[l.style];
  shape.paint(Pattern::Plain, base, l.second, 1.0);
  if (fabric == Fabric::Cotton) skirtPrint(cr, shape, l.pattern, base, l.second, 1.0, cut.topY, cut.hemY, cut.hemHalf);
  finishCloth(shape, fabric, base);
  shape.overlay([&] {
    skirtFolds(cr, base, cut.topY - 36, cut.hemY, cut.hemHalf, cut.flow == Flow::Fitted ? 0.55 : 1.0, 0.08);
  });
  if (fabric != Fabric::Tulle && cut.hem != Hem::Scallop && cut.hem != Hem::Points)
    hemStitches(cr, shape, fabric == Fabric::Denim ? hex(0xe8b04a) : darker(base, 0.3), 20,
                [&] { skirtPath(cr, cut.topY, cut.hemY, cut.hemHalf, cut.flow, cut.hem); });
  const Rgba line = darker(base, 0.45);
  const double top = cut.topY;
  // Waistband.
  cairo_move_to(cr, edge(true, top) - 4, top);
  cairo_line_to(cr, edge(false, top) + 4, top);
  cairo_line_to(cr, edge(false, top - 36) + 5, top - 36);
  cairo_line_to(cr, edge(true, top - 36) - 5, top - 36);
  cairo_close_path(cr);
  fillPreserve(cr, darker(base, 0.15));
  strokeLine(cr, 2.5, line);
  const double cxH = legsCentre(cut.hemY);
  switch (l.style) {
    case 1:
      for (int k = -4; k <= 4; ++k) {
        cairo_move_to(cr, kCx + k * 18, top - 36);
        cairo_line_to(cr, cxH + k * (cut.hemHalf / 4.6), cut.hemY - 8);
      }
      strokeLine(cr, 3, darker(base, 0.3));
      break;
    case 2:
      for (int r = 1; r <= 2; ++r) {
        const double y = top - 36 - r * (top - cut.hemY) / 3.2;
        skirtRuffle(cr, y, 150 + 35 * r, base);
      }
      break;
    case 3:
      skirtRuffle(cr, cut.hemY + 110, cut.hemHalf - 30, base);
      break;
    case 4:
      cairo_move_to(cr, cxH + 50, cut.hemY + 2);
      cairo_line_to(cr, cxH + 50, cut.hemY + 100);
      strokeLine(cr, 3, line);
      break;
    case 6:
      cairo_move_to(cr, kCx + 60, top - 36);
      cairo_curve_to(cr, kCx + 20, 1200, cxH - 40, 1000, cxH - 90, cut.hemY - 80);
      strokeLine(cr, 3, line);
      drawBow(cr, kCx + 60, top - 50, 30, l.second);
      break;
    case 7:
      for (double y : {1200.0, 980.0}) skirtRuffle(cr, y, coverHalf(y, legsCentre(y)) + 20 + (1200 - y) * 0.25, base);
      break;
    case 8:
      buttons(cr, kCx, top - 70, cut.hemY + 40, 4, hex(0xd9a441));
      for (double s : {-1.0, 1.0}) {
        const double x = s < 0 ? edge(true, top - 36) + 4 : edge(false, top - 36) - 4;
        cairo_move_to(cr, x, top - 40);
        cairo_curve_to(cr, x - s * 30, top - 52, x - s * 56, top - 82, x - s * 62, top - 40);
      }
      strokeLine(cr, 3, hex(0xe8b04a));
      break;
    case 9:
      cairo_move_to(cr, cxH - cut.hemHalf + 20, cut.hemY + 40);
      cairo_curve_to(cr, cxH - 60, cut.hemY + 10, cxH + 60, cut.hemY + 10, cxH + cut.hemHalf - 20, cut.hemY + 40);
      strokeLine(cr, 3, line);
      break;
    default:
      break;
  }
}

void drawJacket(cairo_t* cr, int item) {
  // Twelve cuts, open at the front over what is worn under them.
  enum Kind { Cardigan, Denim, Blazer, Bolero, LongCardigan, Biker, Trench, Puffer, Tweed, Bomber, Cape, Kimono, kKinds };
  struct Cut {
    double hemY, sleeveT, grow, open;  // hem, sleeve length along the arm, ease, half the opening
  };
  static constexpr Cut kCuts[] = {
      {1420, 1, 18, 60},   {1430, 1, 20, 52},  {1190, 1, 18, 46},   {1770, 0.5, 16, 70},
      {1090, 1, 18, 64},   {1400, 1, 20, 40},  {1080, 1, 20, 40},   {1380, 1, 30, 36},
      {1560, 0.75, 18, 58}, {1420, 1, 22, 50}, {1330, 0, 0, 30},   {1150, 0.7, 18, 66},
  };
  ItemLook l = lookFor(5, item, kKinds, clothPalette());
  if (item == 0) l.main = hex(0xc9b8ff), l.second = hex(0xffffff);
  const Kind kind = static_cast<Kind>(l.style);
  const Cut& cut = kCuts[kind];
  Rgba base = l.main;
  if (kind == Denim) base = hex(0x5b8fd0);
  if (kind == Biker) base = hex(0x2a2a33);
  if (kind == Trench) base = hex(0xd8b98a);
  const Pattern pattern = kind == Denim || kind == Biker || kind == Trench || kind == Puffer || item == 0 ? Pattern::Plain : l.pattern;
  Shape shape(cr);
  if (kind == Kimono) {
    bellSleeve(cr, shape, true);
    bellSleeve(cr, shape, false);
  } else if (kind != Cape) {
    sleeve(cr, shape, true, cut.sleeveT, cut.grow);
    sleeve(cr, shape, false, cut.sleeveT, cut.grow);
  }
  // Two front panels from the collar over the shoulders and down the sides to the hem.
  for (bool left : {true, false}) {
    const double s = left ? -1 : 1, g = kind == Cape ? 60 : cut.grow * 0.7;
    auto side = [&](double y) {
      double x = edge(left, std::max(y, 1100.0)) + s * g;
      if (kind == Cape) x += s * (1900 - y) * 0.35;
      return left ? softlyRightOfLimit(x) : x;
    };
    cairo_move_to(cr, kNeckX + s * 48, 2078);
    cairo_curve_to(cr, kNeckX + s * 100, 2060, (left ? kShoulderL.x : kShoulderR.x) - s * 30, 2016,
                   (left ? kShoulderL.x : kShoulderR.x) + s * g, 1985);
    cairo_curve_to(cr, (left ? kShoulderL.x : kShoulderR.x) + s * (g + 8), 1950, side(1900) - s * 2, 1920, side(1880), 1880);
    for (double y = 1860; y > cut.hemY; y -= 20) cairo_line_to(cr, side(y), y);
    cairo_line_to(cr, side(cut.hemY), cut.hemY);
    cairo_line_to(cr, kCx + s * cut.open, cut.hemY - 8);
    cairo_line_to(cr, kCx + s * cut.open, 1840);
    cairo_line_to(cr, kNeckX + s * 22, 2040);
    cairo_close_path(cr);
    shape.add();
  }
  if (kind == Puffer || kind == Bomber) {
    // A hood or a ribbed collar lying round the neck.
    ellipse(cr, kNeckX, 2066, kind == Puffer ? 110 : 80, kind == Puffer ? 46 : 26);
    shape.add();
  }
  static constexpr Fabric kFabrics[] = {Fabric::Knit,  Fabric::Denim,   Fabric::Wool,  Fabric::Knit,
                                        Fabric::Knit,  Fabric::Leather, Fabric::Cotton, Fabric::Satin,
                                        Fabric::Wool,  Fabric::Satin,   Fabric::Wool,  Fabric::Satin};
  const Fabric fabric = kFabrics[kind];
  shape.paint(fabric == Fabric::Cotton || fabric == Fabric::Knit ? pattern : Pattern::Plain, base, l.second, 1.0);
  finishCloth(shape, fabric, base);
  shape.overlay([&] {
    if (kind != Cape) sleeveFolds(cr, base, cut.sleeveT, cut.grow, 1.0);
    if (kind == Puffer) {
      // Each quilted channel puffs out between its seams: shade under a seam, light above it.
      for (double y = cut.hemY + 70; y < 1980; y += 80) {
        for (bool left : {true, false}) {
          const double s = left ? -1 : 1, inner = kCx + s * cut.open, outer = edge(left, y) + s * cut.grow;
          fold(cr, base, inner, y - 10, outer, y - 10, 26, 1.0);
          sheen(cr, {{inner, y + 22, 6}, {(inner + outer) / 2, y + 26, 16}, {outer, y + 22, 6}}, 0.35);
        }
      }
    }
    // The fronts hang in long folds from the chest to the hem.
    for (double s : {-1.0, 1.0}) {
      const double x = kCx + s * (cut.open + 70);
      if (cut.hemY < 1700) fold(cr, base, x, 1820, x + s * 12, cut.hemY + 10, 18, 0.7, s * 8);
    }
  });
  const Rgba line = darker(base, 0.5);
  const Rgba trim = kind == Denim ? hex(0xe8b04a) : lighter(base, 0.35);
  // Lapels or collar.
  if (kind == Blazer || kind == Trench || kind == Denim || kind == Biker || kind == Kimono) {
    for (bool left : {true, false}) {
      const double s = left ? -1 : 1;
      cairo_move_to(cr, kNeckX + s * 22, 2040);
      cairo_line_to(cr, kNeckX + s * 92, 2052);
      cairo_line_to(cr, kCx + s * (cut.open + (kind == Kimono ? 30 : 58)), kind == Kimono ? 1500 : 1800);
      cairo_line_to(cr, kCx + s * cut.open, kind == Kimono ? 1480 : 1830);
      cairo_close_path(cr);
      fillPreserve(cr, kind == Kimono ? l.second : darker(base, 0.18));
      strokeLine(cr, 2.5, line);
    }
  }
  auto hemBand = [&](double h, const Rgba& c) {
    for (bool left : {true, false}) {
      const double s = left ? -1 : 1;
      const double xo = edge(left, std::max(cut.hemY, 1100.0)) + s * cut.grow * 0.7;
      cairo_move_to(cr, xo, cut.hemY);
      cairo_line_to(cr, kCx + s * cut.open, cut.hemY - 8);
      cairo_line_to(cr, kCx + s * cut.open, cut.hemY - 8 + h);
      cairo_line_to(cr, xo, cut.hemY + h);
      cairo_close_path(cr);
      fillPreserve(cr, c);
      strokeLine(cr, 2.5, line);
    }
  };
  auto cuffs = [&](double h, const Rgba& c) {
    for (bool left : {true, false}) {
      const LimbPoint a = armAt(left, cut.sleeveT - h), b = armAt(left, cut.sleeveT);
      limbPath(cr, {{a.x, a.y, a.width + 2 * cut.grow + 2}, {b.x, b.y, b.width + 2 * cut.grow + 2}});
      fillPreserve(cr, c);
      strokeLine(cr, 2.5, line);
    }
  };
  auto frontEdge = [&](double width, const Rgba& c) {
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(cr, kCx + s * cut.open, cut.hemY - 8);
      cairo_line_to(cr, kCx + s * cut.open, 1840);
      cairo_line_to(cr, kNeckX + s * 22, 2040);
    }
    strokeLine(cr, width, c);
  };
  if (fabric == Fabric::Denim || fabric == Fabric::Leather || fabric == Fabric::Cotton) {
    // Topstitching down the fronts, below the lapels.
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(cr, kCx + s * (cut.open + 12), cut.hemY + 6);
      cairo_line_to(cr, kCx + s * (cut.open + 12), std::max(cut.hemY + 6, 1780.0));
    }
    stitches(cr, kind == Denim ? hex(0xe8b04a) : lighter(base, 0.35), 2.5, 10);
  }
  switch (kind) {
    case Cardigan:
    case LongCardigan:
      frontEdge(14, darker(base, 0.12));
      buttons(cr, kCx - cut.open - 2, 1800, std::max(cut.hemY + 60, 1300.0), 4, lighter(base, 0.5));
      if (kind == LongCardigan) {
        for (bool left : {true, false}) {
          const double x = kCx + (left ? -1 : 1) * (cut.open + 60);
          roundedRect(cr, x - 36, 1180, 72, 70, 10);
          strokeLine(cr, 3, line);
        }
      }
      break;
    case Denim:
      hemBand(40, darker(base, 0.1));
      cuffs(0.08, darker(base, 0.1));
      for (bool left : {true, false}) {
        const double x = kCx + (left ? -1 : 1) * (cut.open + 62);
        roundedRect(cr, x - 34, 1700, 68, 60, 8);
        fillPreserve(cr, darker(base, 0.1));
        strokeLine(cr, 3, trim);
      }
      buttons(cr, kCx - cut.open - 12, 1820, 1480, 4, hex(0xd9a441));
      break;
    case Blazer:
      buttons(cr, kCx - cut.open - 14, 1500, 1500, 1, hex(0xf5c542));
      for (bool left : {true, false}) {
        const double x = kCx + (left ? -1 : 1) * (cut.open + 70);
        cairo_rectangle(cr, x - 40, 1330, 80, 22);
        fillPreserve(cr, darker(base, 0.15));
        strokeLine(cr, 2.5, line);
      }
      break;
    case Bolero:
      frontEdge(10, l.second);
      break;
    case Biker:
      cairo_move_to(cr, kCx + cut.open, 1840);
      cairo_line_to(cr, kCx + cut.open + 80, cut.hemY + 10);
      strokeLine(cr, 5, hex(0xd7dde4));
      hemBand(30, darker(base, 0.2));
      break;
    case Trench: {
      belt(cr, kWaistY - 10, darker(base, 0.2));
      for (int k = 0; k < 3; ++k) {
        buttons(cr, kCx - cut.open - 20, 1760 - k * 110, 1760 - k * 110, 1, darker(base, 0.4));
        buttons(cr, kCx + cut.open + 20, 1760 - k * 110, 1760 - k * 110, 1, darker(base, 0.4));
      }
      break;
    }
    case Puffer:
      // Quilted channels across the body and the sleeves.
      for (double y = cut.hemY + 70; y < 1980; y += 80) {
        cairo_move_to(cr, edge(true, y) - cut.grow, y);
        cairo_line_to(cr, kCx - cut.open, y);
        cairo_move_to(cr, kCx + cut.open, y);
        cairo_line_to(cr, edge(false, y) + cut.grow, y);
      }
      strokeLine(cr, 3, line);
      for (bool left : {true, false}) {
        for (double t = 0.2; t < 1; t += 0.2) {
          const LimbPoint p = armAt(left, t);
          cairo_move_to(cr, std::max(p.x - p.width / 2 - cut.grow, kSleeveLimit + 4), p.y);
          cairo_line_to(cr, p.x + p.width / 2 + cut.grow, p.y);
        }
      }
      strokeLine(cr, 3, line);
      break;
    case Tweed:
      frontEdge(12, l.second);
      hemBand(22, l.second);
      cuffs(0.08, l.second);
      break;
    case Bomber:
      hemBand(40, darker(l.second, 0.2));
      cuffs(0.1, darker(l.second, 0.2));
      break;
    case Cape:
      drawBow(cr, kNeckX, 2030, 30, l.second);
      break;
    case Kimono:
      belt(cr, kWaistY - 10, l.second);
      break;
    default:
      break;
  }
}

namespace {

// The sole under a foot, from the toes over the ball to the heel (in the foot's frame).
void solePath(cairo_t* cr, bool left, double drop) {
  const double len = footLength(left);
  Saved s(cr);
  footFrame(cr, left);
  cairo_move_to(cr, len * 1.1, 6 + drop * 0.3);
  cairo_curve_to(cr, len * 1.06, 20 + drop, len * 0.86, 28 + drop, len * 0.6, 24 + drop);
  cairo_curve_to(cr, len * 0.36, 30 + drop, len * 0.14, 52 + drop, -len * 0.08, 46 + drop);
}

// Keeps what is drawn next to the part of the foot in front of a line across it: from
// `front` (a fraction of the foot's length) on the instep to `back` on the heel side.
void clipToVamp(cairo_t* cr, bool left, double front, double back) {
  const double len = footLength(left);
  cairo_save(cr);
  footFrame(cr, left);
  cairo_move_to(cr, len * front, -90);
  cairo_line_to(cr, len * 2, -90);
  cairo_line_to(cr, len * 2, 120);
  cairo_line_to(cr, len * back - 60, 120);
  cairo_line_to(cr, len * back, 10);
  cairo_close_path(cr);
  cairo_restore(cr);
  cairo_clip(cr);
}

// A heel from under the foot's heel straight down to the ground the toes stand on.
void heelPath(cairo_t* cr, bool left, double topWidth, double bottomWidth) {
  const Pt h = footPoint(left, -0.02, 40), toe = footPoint(left, 1.05, 14);
  const double ground = toe.y - 4, lean = left ? 6 : -6;
  cairo_move_to(cr, h.x - topWidth / 2, h.y + 6);
  cairo_line_to(cr, h.x + topWidth / 2, h.y + 6);
  cairo_line_to(cr, h.x + lean + bottomWidth / 2, ground);
  cairo_line_to(cr, h.x + lean - bottomWidth / 2, ground);
  cairo_close_path(cr);
}

// A strap across the foot at u (a fraction of its length).
void strapAcross(cairo_t* cr, bool left, double u, double width, const Rgba& c) {
  const Pt a = footPoint(left, u, -31), b = footPoint(left, u + 0.06, 27);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  strokeLine(cr, width, c);
}

// A band round the leg just above the ankle (t along the leg).
void legBand(cairo_t* cr, bool left, double t, double width, const Rgba& c) {
  const LimbPoint p = legAt(left, t);
  cairo_move_to(cr, p.x - p.width / 2 - 6, p.y + 4);
  cairo_curve_to(cr, p.x - p.width / 4, p.y - 8, p.x + p.width / 4, p.y - 8, p.x + p.width / 2 + 6, p.y + 4);
  strokeLine(cr, width, c);
}

}  // namespace

void drawShoes(cairo_t* cr, int item) {
  // Ten kinds, each readable on the feet and in the strip: sneakers, pumps, ankle and knee
  // boots, ballet flats, heeled sandals, Mary Janes, wedges, high-tops and flat gladiator
  // sandals strapped up the calf.
  enum Kind { Sneaker, Pump, AnkleBoot, KneeBoot, Flat, Sandal, MaryJane, Wedge, HighTop, Gladiator, kKinds };
  ItemLook l = lookFor(8, item, kKinds, clothPalette());
  if (item == 0) l.main = hex(0xfafafa), l.second = hex(0xff6fa8);
  const Kind kind = static_cast<Kind>(l.style);
  const Rgba line = darker(l.main, 0.5);
  const Pattern pattern = kind == Sneaker || kind == HighTop || item == 0 ? Pattern::Plain : l.pattern;
  for (bool left : {true, false}) {
    // Heels and wedges stand behind the foot.
    if (kind == Pump || kind == Sandal || kind == AnkleBoot || kind == KneeBoot || kind == MaryJane) {
      const bool stiletto = kind == Pump || kind == Sandal;
      heelPath(cr, left, stiletto ? 20 : 30, stiletto ? 8 : (kind == MaryJane ? 26 : 22));
      if (kind == MaryJane) {
        cairo_new_path(cr);
        const Pt h = footPoint(left, -0.02, 40);
        roundedRect(cr, h.x - 15, h.y - 34, 30, 40, 4);
      }
      fillPreserve(cr, darker(l.main, 0.35));
      strokeLine(cr, 2.5, darker(l.main, 0.6));
    }
    if (kind == Wedge) {
      const Pt h = footPoint(left, -0.1, 40), ball = footPoint(left, 0.75, 26), toe = footPoint(left, 1.1, 10);
      const double ground = footPoint(left, 1.05, 14).y - 6;
      cairo_move_to(cr, h.x, h.y + 10);
      cairo_line_to(cr, ball.x, ball.y);
      cairo_line_to(cr, toe.x, toe.y);
      cairo_line_to(cr, toe.x, ground);
      cairo_line_to(cr, h.x + (left ? 10 : -10), ground);
      cairo_close_path(cr);
      fillPreserve(cr, hex(0xd9b38c));
      strokeLine(cr, 2.5, hex(0x8a6440));
      for (double k = 0.25; k < 1; k += 0.25) {
        cairo_move_to(cr, h.x + (toe.x - h.x) * k, ground + 6);
        cairo_line_to(cr, h.x + (ball.x - h.x) * k + (toe.x - ball.x) * k * 0.2, ground + (h.y - ground) * (1 - k) * 0.8);
      }
      strokeLine(cr, 1.5, hex(0xb08a60));
    }
    Shape upper(cr);
    {
      Saved clip(cr);
      switch (kind) {
        case Pump: clipToVamp(cr, left, 0.42, 0.05); break;
        case Flat: clipToVamp(cr, left, 0.55, 0.12); break;
        case MaryJane: clipToVamp(cr, left, 0.5, 0.1); break;
        default: break;
      }
      if (kind == AnkleBoot || kind == KneeBoot || kind == HighTop) {
        // The shaft ends straight across under its cuff.
        const double topY = legAt(left, kind == KneeBoot ? 0.66 : (kind == HighTop ? 0.9 : 0.82)).y;
        cairo_rectangle(cr, 0, -100, 1084, topY + 100);
        cairo_clip(cr);
      }
      if (kind == Sandal || kind == Wedge || kind == Gladiator) {
        // A strap-built shoe: only a toe band covers the foot.
        clipToVamp(cr, left, 0.78, 0.7);
      }
      footPath(cr, left, kind == Sneaker || kind == HighTop ? 9 : 5);
      upper.add();
      if (kind == AnkleBoot || kind == KneeBoot || kind == HighTop) {
        legPath(cr, left, kind == KneeBoot ? 10 : 9, kind == KneeBoot ? 0.6 : (kind == HighTop ? 0.84 : 0.76), 1);
        upper.add();
      }
      upper.paint(pattern, l.main, l.second, 0.6);
      finishCloth(upper, kind == Sneaker || kind == HighTop ? Fabric::Cotton : Fabric::Leather, l.main, 0.45, true);
      if (kind == Pump || kind == AnkleBoot || kind == KneeBoot || kind == MaryJane) {
        // Polished leather catches the light along the instep (and the shaft of a boot).
        upper.overlay([&] {
          const Pt a = footPoint(left, 0.25, -16), b = footPoint(left, 0.8, -20);
          sheen(cr, {{a.x, a.y, 8}, {(a.x + b.x) / 2, (a.y + b.y) / 2 + 4, 14}, {b.x, b.y, 6}}, 0.5);
          if (kind == AnkleBoot || kind == KneeBoot) {
            const LimbPoint t = legAt(left, kind == KneeBoot ? 0.68 : 0.84), u = legAt(left, 0.97);
            const double off = -t.width * 0.22;
            sheen(cr, {{t.x + off, t.y, 10}, {u.x + off, u.y, 14}}, 0.45);
          }
        });
      }
    }
    switch (kind) {
      case Sneaker:
      case HighTop: {
        // A thick rubber sole wrapping round the toe cap.
        solePath(cr, left, 6);
        strokeLine(cr, 20, hex(0xf4f4f4));
        solePath(cr, left, 6);
        strokeLine(cr, 4, item == 0 ? l.second : darker(l.second, 0.1));
        {
          Saved clip(cr);
          footPath(cr, left, 9);
          cairo_clip(cr);
          const Pt cap = footPoint(left, 1.02, 6);
          ellipse(cr, cap.x, cap.y, 34, 34);
          fillPreserve(cr, hex(0xf4f4f4));
          strokeLine(cr, 2.5, hex(0x9a9aa6));
        }
        // The tongue with criss-cross laces, and a stripe along the side.
        const Pt t0 = footPoint(left, -0.1, -14), t1 = footPoint(left, 0.62, -16);
        cairo_move_to(cr, t0.x, t0.y);
        cairo_line_to(cr, t1.x, t1.y);
        strokeLine(cr, 22, lighter(l.main, 0.3));
        for (int k = 0; k < 4; ++k) {
          const double u = 0.04 + k * 0.15;
          const Pt a = footPoint(left, u, -28), b = footPoint(left, u + 0.12, -2);
          const Pt c = footPoint(left, u, -2), d = footPoint(left, u + 0.12, -28);
          cairo_move_to(cr, a.x, a.y);
          cairo_line_to(cr, b.x, b.y);
          cairo_move_to(cr, c.x, c.y);
          cairo_line_to(cr, d.x, d.y);
        }
        strokeLine(cr, 3.5, kind == HighTop ? hex(0xffffff) : l.second);
        const Pt s0 = footPoint(left, 0.1, 26), s1 = footPoint(left, 0.5, 4), s2 = footPoint(left, 0.8, 14);
        cairo_move_to(cr, s0.x, s0.y);
        cairo_curve_to(cr, s1.x, s1.y, s1.x, s1.y, s2.x, s2.y);
        strokeLine(cr, 6, kind == HighTop ? hex(0xffffff) : l.second);
        if (kind == HighTop) legBand(cr, left, 0.9, 12, hex(0xffffff));
        break;
      }
      case Pump:
      case Sandal:
      case Wedge:
        solePath(cr, left, 2);
        strokeLine(cr, kind == Pump ? 6 : 12, darker(l.main, 0.35));
        if (kind != Pump) {
          strapAcross(cr, left, 0.42, 10, l.main);
          legBand(cr, left, 0.97, 10, l.main);
          if (kind == Sandal) strapAcross(cr, left, 0.2, 8, l.main);
        } else {
          const Pt g = footPoint(left, 0.72, -8);
          ellipse(cr, g.x, g.y, 7, 14);
          setColor(cr, withAlpha(hex(0xffffff), 0.55));
          cairo_fill(cr);
        }
        break;
      case Gladiator: {
        solePath(cr, left, 1);
        strokeLine(cr, 9, darker(l.main, 0.4));
        strapAcross(cr, left, 0.5, 12, l.main);
        strapAcross(cr, left, 0.22, 12, l.main);
        // Straps wound up the calf, joined by one down the front of the leg.
        const LimbPoint lo = legAt(left, 0.98), hi = legAt(left, 0.7);
        cairo_move_to(cr, lo.x, lo.y);
        cairo_line_to(cr, hi.x, hi.y);
        strokeLine(cr, 12, darker(l.main, 0.25));
        for (double t = 0.72; t < 1.0; t += 0.065) {
          legBand(cr, left, t, 16, darker(l.main, 0.45));
          legBand(cr, left, t, 11, l.main);
        }
        const LimbPoint mid = legAt(left, 0.72);
        ellipse(cr, mid.x, mid.y - 4, 8, 8);
        fillPreserve(cr, hex(0xf5c542));
        strokeLine(cr, 2, hex(0xa87912));
        break;
      }
      case Flat: {
        solePath(cr, left, 1);
        strokeLine(cr, 5, line);
        const Pt b = footPoint(left, 0.6, -14);
        drawBow(cr, b.x, b.y, 14, l.second);
        break;
      }
      case MaryJane: {
        solePath(cr, left, 1);
        strokeLine(cr, 6, line);
        strapAcross(cr, left, 0.3, 12, darker(l.main, 0.1));
        const Pt b = footPoint(left, 0.36, 10);
        ellipse(cr, b.x, b.y, 6, 6);
        setColor(cr, hex(0xf5c542));
        cairo_fill(cr);
        break;
      }
      case AnkleBoot:
      case KneeBoot: {
        solePath(cr, left, 3);
        strokeLine(cr, 8, darker(l.main, 0.4));
        // The cuff at the top of the shaft.
        const LimbPoint top = legAt(left, kind == KneeBoot ? 0.66 : 0.82);
        ellipse(cr, top.x, top.y, top.width / 2 + 12, 13);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2.5, darker(l.second, 0.5));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace contentgen
