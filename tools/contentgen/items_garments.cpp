// Dresses, tops, jeans, skirts, jackets and shoes, drawn on the figure in body units.
#include <cmath>
#include <iterator>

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

// A dress or top body: top edge at topY between topL and topR with a neckline dip, fitted down
// to flareFrom, then out (or straight) to the hem at hemY with half width hemHalf.
void bodyOutline(cairo_t* cr, double topL, double topR, double topY, double neckDip,
                 double flareFrom, double hemY, double hemHalf, int hemStyle) {
  cairo_move_to(cr, topL, topY);
  for (double y = 1900; y > flareFrom; y -= 20) cairo_line_to(cr, edge(true, y), y);
  cairo_line_to(cr, edge(true, flareFrom), flareFrom);
  const double mid = (flareFrom + hemY) / 2;
  cairo_curve_to(cr, edge(true, flareFrom) - 4, mid + 40, kCx - hemHalf + 10, mid, kCx - hemHalf, hemY);
  if (hemStyle == 1) {  // scallops
    const int n = 7;
    for (int k = 0; k < n; ++k) {
      const double x0 = kCx - hemHalf + 2 * hemHalf * k / n;
      const double x1 = kCx - hemHalf + 2 * hemHalf * (k + 1) / n;
      cairo_curve_to(cr, x0, hemY - 40, x1, hemY - 40, x1, hemY);
    }
  } else if (hemStyle == 2) {  // handkerchief points
    cairo_line_to(cr, kCx - hemHalf * 0.5, hemY - 70);
    cairo_line_to(cr, kCx, hemY);
    cairo_line_to(cr, kCx + hemHalf * 0.5, hemY - 70);
    cairo_line_to(cr, kCx + hemHalf, hemY);
  } else {
    cairo_curve_to(cr, kCx - hemHalf * 0.4, hemY - 24, kCx + hemHalf * 0.4, hemY - 24,
                   kCx + hemHalf, hemY);
  }
  cairo_curve_to(cr, kCx + hemHalf - 10, mid, edge(false, flareFrom) + 4, mid + 40, edge(false, flareFrom),
                 flareFrom);
  for (double y = flareFrom + 20; y < 1900; y += 20) cairo_line_to(cr, edge(false, y), y);
  cairo_line_to(cr, edge(false, 1900), 1900);
  cairo_line_to(cr, topR, topY);
  cairo_curve_to(cr, topR - 60, topY - neckDip, topL + 60, topY - neckDip, topL, topY);
  cairo_close_path(cr);
}

void strap(cairo_t* cr, Shape& shape, bool left, double width) {
  const double x0 = left ? kShoulderL.x + 40 : kShoulderR.x - 40;
  const double x1 = left ? kChestL + 30 : kChestR - 30;
  limbPath(cr, {{x0, kShoulderL.y + 8, width}, {x1, 1905, width}});
  shape.add();
}

void sleeve(cairo_t* cr, Shape& shape, bool left, double length /* 0 cap, 1 elbow, 2 wrist */,
            double extra) {
  const Pt sh = left ? kShoulderL : kShoulderR;
  const Pt el = left ? kElbowL : kElbowR;
  const Pt wr = left ? kWristL : kWristR;
  std::vector<LimbPoint> pts = {{sh.x + (left ? 14 : -14), sh.y - 2, kUpperArm + 24 + extra}};
  if (length <= 0.5) {
    pts.push_back({sh.x + (el.x - sh.x) * 0.35, sh.y + (el.y - sh.y) * 0.35, kUpperArm + 20 + extra});
  } else {
    pts.push_back({el.x, el.y, kForearm + 22 + extra * 0.5});
    if (length > 1.5) pts.push_back({wr.x, wr.y + 16, kWrist + 18});
  }
  limbPath(cr, pts);
  shape.add();
}

void puff(cairo_t* cr, Shape& shape, bool left) {
  const Pt sh = left ? kShoulderL : kShoulderR;
  ellipse(cr, sh.x + (left ? -6 : 6), sh.y - 45, 62, 58);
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

void ruffleLine(cairo_t* cr, double y, double half, const Rgba& c) {
  const int n = 9;
  cairo_move_to(cr, kCx - half, y);
  for (int k = 0; k < n; ++k) {
    const double x0 = kCx - half + 2 * half * k / n, x1 = kCx - half + 2 * half * (k + 1) / n;
    cairo_curve_to(cr, x0, y - 22, x1, y - 22, x1, y);
  }
  strokeLine(cr, 4, darker(c, 0.35));
}

}  // namespace

void drawDress(cairo_t* cr, int item) {
  const ItemLook l = lookFor(1, item, 6, clothPalette());
  Shape shape(cr);
  double hemY = 900, hemHalf = 200;
  switch (l.style) {
    case 0:  // strappy A-line
      bodyOutline(cr, kChestL + 10, kChestR - 10, 1910, 40, kWaistY, 900, 205, 0);
      shape.add();
      strap(cr, shape, true, 22);
      strap(cr, shape, false, 22);
      break;
    case 1:  // ball gown with a sweetheart top
      bodyOutline(cr, kChestL - 4, kChestR + 4, 1905, 60, kWaistY, 812, 250, 1);
      hemY = 812, hemHalf = 250;
      shape.add();
      break;
    case 2:  // puff-sleeved party dress
      bodyOutline(cr, kShoulderL.x + 40, kShoulderR.x - 40, 2035, 70, kWaistY, 1060, 190, 0);
      hemY = 1060, hemHalf = 190;
      shape.add();
      puff(cr, shape, true);
      puff(cr, shape, false);
      break;
    case 3:  // off the shoulder, fitted to the knee with a flared hem
      bodyOutline(cr, kChestL - 8, kChestR + 8, 1935, 0, 990, 860, 215, 2);
      hemY = 860, hemHalf = 215;
      shape.add();
      sleeve(cr, shape, true, 0, -10);
      sleeve(cr, shape, false, 0, -10);
      break;
    case 4:  // shirt dress with collar and belt
      bodyOutline(cr, kShoulderL.x + 24, kShoulderR.x - 24, 2040, 50, kHipY, 950, 175, 0);
      hemY = 950, hemHalf = 175;
      shape.add();
      sleeve(cr, shape, true, 0, 0);
      sleeve(cr, shape, false, 0, 0);
      break;
    default:  // halter mini with ruffles
      cairo_move_to(cr, kNeckX - 30, 2066);
      cairo_line_to(cr, kNeckX + 30, 2066);
      cairo_line_to(cr, kChestR - 30, 1900);
      cairo_line_to(cr, kChestL + 30, 1900);
      cairo_close_path(cr);
      shape.add();
      bodyOutline(cr, kChestL + 8, kChestR - 8, 1915, 0, kWaistY, 1080, 200, 1);
      hemY = 1080, hemHalf = 200;
      shape.add();
      break;
  }
  shape.paint(l.pattern, l.main, l.second, 1.2);
  if (l.style == 4) {
    belt(cr, kWaistY, darker(l.second, 0.2));
    // Collar.
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(cr, kNeckX, 2010);
      cairo_line_to(cr, kNeckX + s * 60, 2060);
      cairo_line_to(cr, kNeckX + s * 70, 1990);
      cairo_close_path(cr);
      fillPreserve(cr, hex(0xffffff));
      strokeLine(cr, 2.5, darker(l.main, 0.5));
    }
  }
  if (l.style == 5) {
    for (int k = 1; k <= 3; ++k) ruffleLine(cr, 1480 - k * 110 + 40, 110 + 30 * k, l.main);
  }
  if (l.style == 1) {
    ruffleLine(cr, hemY + 70, hemHalf - 20, l.main);
    ruffleLine(cr, kWaistY - 10, 95, l.main);
  }
  if (l.style == 0 || l.style == 2) {
    // A ribbon at the waist.
    cairo_rectangle(cr, kWaistL - 4, kWaistY - 14, kWaistR - kWaistL + 8, 28);
    fillPreserve(cr, l.second);
    strokeLine(cr, 2, darker(l.second, 0.4));
  }
  (void)hemY;
}

void drawTop(cairo_t* cr, int item) {
  const ItemLook l = lookFor(2, item, 6, clothPalette());
  Shape shape(cr);
  switch (l.style) {
    case 0:  // tee
      bodyOutline(cr, kShoulderL.x + 30, kShoulderR.x - 30, 2045, 45, kWaistY, 1325, 118, 0);
      shape.add();
      sleeve(cr, shape, true, 0, 6);
      sleeve(cr, shape, false, 0, 6);
      break;
    case 1:  // crop top on straps
      bodyOutline(cr, kChestL + 14, kChestR - 14, 1915, 30, 1620, 1560, 100, 0);
      shape.add();
      strap(cr, shape, true, 16);
      strap(cr, shape, false, 16);
      break;
    case 2:  // blouse with puff sleeves
      bodyOutline(cr, kShoulderL.x + 36, kShoulderR.x - 36, 2040, 60, kWaistY, 1330, 132, 1);
      shape.add();
      puff(cr, shape, true);
      puff(cr, shape, false);
      break;
    case 3:  // tank
      bodyOutline(cr, kChestL + 4, kChestR - 4, 1930, 70, kWaistY, 1330, 112, 0);
      shape.add();
      strap(cr, shape, true, 34);
      strap(cr, shape, false, 34);
      break;
    case 4:  // sweater with long sleeves
      bodyOutline(cr, kShoulderL.x + 24, kShoulderR.x - 24, 2055, 30, kWaistY, 1320, 128, 0);
      shape.add();
      sleeve(cr, shape, true, 2, 10);
      sleeve(cr, shape, false, 2, 10);
      break;
    default:  // off-shoulder with frills
      bodyOutline(cr, kChestL - 10, kChestR + 10, 1930, 0, kWaistY, 1335, 126, 1);
      shape.add();
      sleeve(cr, shape, true, 0, -6);
      sleeve(cr, shape, false, 0, -6);
      break;
  }
  shape.paint(l.pattern, l.main, l.second, 1.0);
  if (l.style == 5) ruffleLine(cr, 1930, 150, l.main);
  if (l.style == 4) {
    for (double y : {1330.0}) {
      cairo_move_to(cr, kCx - 150, y + 24);
      cairo_line_to(cr, kCx + 150, y + 24);
      strokeLine(cr, 4, darker(l.main, 0.3));
    }
  }
  if (l.style == 0) {
    // A little print on the chest.
    heartPath(cr, kCx + 10, 1760, 90);
    fillPreserve(cr, withAlpha(l.second, 0.95));
    strokeLine(cr, 2.5, darker(l.second, 0.4));
  }
}

void drawJeans(cairo_t* cr, int item) {
  const ItemLook l = lookFor(3, item, 5, clothPalette());
  // Jeans mostly in denim blues, with every third pair in the item's own colour.
  Rgba base = (item % 3 == 0) ? l.main : mix(hex(0x3d6fb6), l.main, 0.25 * (item % 4));
  Shape shape(cr);
  // Hip block.
  cairo_move_to(cr, kWaistL - 6, 1385);
  cairo_line_to(cr, kWaistR + 6, 1385);
  cairo_curve_to(cr, kHipR + 12, kHipY + 60, kHipR + 12, kHipY, kHipR + 6, 1180);
  cairo_line_to(cr, kCrotch.x, kCrotch.y - 10);
  cairo_line_to(cr, kHipL - 6, 1180);
  cairo_curve_to(cr, kHipL - 12, kHipY, kHipL - 12, kHipY + 60, kWaistL - 6, 1385);
  cairo_close_path(cr);
  shape.add();
  double hemT = 1.0, flare = 0;  // how far down the leg (1 = ankle) and bell width
  switch (l.style) {
    case 0: hemT = 1.0; break;             // skinny
    case 1: hemT = 1.0; flare = 44; break;  // flares
    case 2: hemT = 0.28; break;             // shorts
    case 3: hemT = 1.0; break;              // ripped
    default: hemT = 0.78; flare = 30; break;  // wide cropped
  }
  for (int leg = 0; leg < 2; ++leg) {
    const Pt hip = leg ? kHipJointR : kHipJointL, knee = leg ? kKneeR : kKneeL,
             ankle = leg ? kAnkleR : kAnkleL;
    std::vector<LimbPoint> pts = {{hip.x, hip.y + 40, kThigh + 22}, {hip.x, hip.y, kThigh + 18}};
    auto along = [&](double t) {
      // t from 0 (hip) over 0.55 (knee) to 1 (ankle).
      if (t <= 0.55) {
        const double u = t / 0.55;
        return LimbPoint{hip.x + (knee.x - hip.x) * u, hip.y + (knee.y - hip.y) * u,
                         kThigh + 18 + (kKnee + 14 - kThigh - 18) * u};
      }
      const double u = (t - 0.55) / 0.45;
      return LimbPoint{knee.x + (ankle.x - knee.x) * u, knee.y + (ankle.y - knee.y) * u + 10 * u,
                       kKnee + 14 + (kAnkle + 16 + flare - kKnee - 14) * u};
    };
    if (hemT > 0.55) pts.push_back(along(0.55));
    pts.push_back(along(hemT));
    limbPath(cr, pts);
    shape.add();
  }
  shape.paint(l.style == 3 ? Pattern::Plain : (item % 3 == 0 ? l.pattern : Pattern::Plain), base,
              l.second, 0.9);
  // Seams, waistband and pockets.
  cairo_move_to(cr, kWaistL - 6, 1370);
  cairo_line_to(cr, kWaistR + 6, 1370);
  strokeLine(cr, 4, lighter(base, 0.4));
  cairo_move_to(cr, kCx - 6, 1385);
  cairo_line_to(cr, kCx - 6, 1250);
  strokeLine(cr, 3, lighter(base, 0.35));
  for (double x : {kWaistL + 20.0, kWaistR - 20.0}) {
    cairo_move_to(cr, x, 1365);
    cairo_curve_to(cr, x + (x < kCx ? 10 : -10), 1310, x + (x < kCx ? 50 : -50), 1300,
                   x + (x < kCx ? 70 : -70), 1320);
    strokeLine(cr, 3, lighter(base, 0.35));
  }
  if (l.style == 3) {
    for (const Pt& k : {kKneeL, kKneeR}) {
      ellipse(cr, k.x, k.y + 20, 28, 12);
      setColor(cr, hex(0xf4e8dc));
      cairo_fill(cr);
      for (int t = -1; t <= 1; ++t) {
        cairo_move_to(cr, k.x - 30, k.y + 20 + t * 9);
        cairo_line_to(cr, k.x + 30, k.y + 20 + t * 9);
      }
      strokeLine(cr, 2, lighter(base, 0.5));
    }
  }
}

void drawSkirt(cairo_t* cr, int item) {
  const ItemLook l = lookFor(4, item, 5, clothPalette());
  double hemY = 1040, half = 190;
  switch (l.style) {
    case 0: hemY = 1050; half = 190; break;  // A-line mini
    case 1: hemY = 820; half = 205; break;   // pleated midi
    case 2: hemY = 1010; half = 232; break;  // tutu
    case 3: hemY = 600; half = 228; break;   // maxi
    default: hemY = 860; half = 125; break;  // pencil
  }
  const double cx = 540, top = 1400;
  Shape shape(cr);
  cairo_move_to(cr, kWaistL - 8, top);
  cairo_line_to(cr, kWaistR + 8, top);
  cairo_curve_to(cr, kHipR + 10, kHipY + 40, cx + half - 10, (kHipY + hemY) / 2, cx + half, hemY);
  if (l.style == 2) {
    const int n = 10;
    for (int k = 0; k < n; ++k) {
      const double x0 = cx + half - 2 * half * k / n, x1 = cx + half - 2 * half * (k + 1) / n;
      cairo_line_to(cr, (x0 + x1) / 2, hemY + (k % 2 ? 10 : -30));
      cairo_line_to(cr, x1, hemY);
    }
  } else {
    cairo_curve_to(cr, cx + half * 0.4, hemY - 22, cx - half * 0.4, hemY - 22, cx - half, hemY);
  }
  cairo_curve_to(cr, cx - half + 10, (kHipY + hemY) / 2, kHipL - 10, kHipY + 40, kWaistL - 8, top);
  cairo_close_path(cr);
  shape.add();
  shape.paint(l.pattern, l.main, l.second, 1.0);
  // Waistband.
  cairo_rectangle(cr, kWaistL - 8, top - 36, kWaistR - kWaistL + 16, 36);
  fillPreserve(cr, darker(l.main, 0.15));
  strokeLine(cr, 2.5, darker(l.main, 0.5));
  if (l.style == 1) {
    for (int k = -4; k <= 4; ++k) {
      cairo_move_to(cr, cx + k * 18, top - 36);
      cairo_line_to(cr, cx + k * (half / 4.6), hemY - 8);
    }
    strokeLine(cr, 3, darker(l.main, 0.3));
  }
  if (l.style == 2) {
    for (int r = 1; r <= 2; ++r) {
      const double y = top - 36 - r * (top - hemY) / 3.2;
      ruffleLine(cr, y, 150 + 35 * r, l.main);
    }
  }
  if (l.style == 4) {
    cairo_move_to(cr, cx + 60, hemY + 2);
    cairo_line_to(cr, cx + 60, hemY + 90);
    strokeLine(cr, 3, darker(l.main, 0.4));
  }
}

void drawJacket(cairo_t* cr, int item) {
  const ItemLook l = lookFor(5, item, 5, clothPalette());
  double hemY = 1240;
  double sleeveLen = 2;
  switch (l.style) {
    case 0: hemY = 1330; break;                   // denim jacket
    case 1: hemY = 1150; break;                   // blazer
    case 2: hemY = 1760; sleeveLen = 1; break;    // bolero
    case 3: hemY = 1200; break;                   // long cardigan
    default: hemY = 1400; break;                  // biker
  }
  Shape shape(cr);
  sleeve(cr, shape, true, sleeveLen, 14);
  sleeve(cr, shape, false, sleeveLen, 14);
  // Two front panels, open in the middle to show what is under the jacket.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const double sh = left ? kShoulderL.x - 6 : kShoulderR.x + 6;
    const double edge = left ? kCx - 55 : kCx + 55;
    const double out = left ? kHipL - 30 : kHipR + 30;
    cairo_move_to(cr, left ? kNeckX - 50 : kNeckX + 50, 2075);
    cairo_curve_to(cr, sh + (left ? 30 : -30), 2050, sh, 2020, sh, 1960);
    cairo_curve_to(cr, sh + (left ? 4 : -4), 1800, left ? kWaistL - 22 : kWaistR + 22, kWaistY + 60,
                   left ? kWaistL - 24 : kWaistR + 24, kWaistY);
    cairo_curve_to(cr, out, kWaistY - 120, out, hemY + 60, out, hemY);
    cairo_line_to(cr, edge, hemY - 10);
    cairo_line_to(cr, edge, 1850);
    cairo_line_to(cr, left ? kNeckX - 20 : kNeckX + 20, 2040);
    cairo_close_path(cr);
    shape.add();
  }
  Rgba base = l.style == 0 ? hex(0x5b8fd0) : (l.style == 4 ? hex(0x2a2a33) : l.main);
  shape.paint(l.style == 0 || l.style == 4 ? Pattern::Plain : l.pattern, base, l.second, 1.0);
  // Lapels and details.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const double s = left ? -1 : 1;
    cairo_move_to(cr, kNeckX + s * 22, 2040);
    cairo_line_to(cr, kNeckX + s * 90, 2050);
    cairo_line_to(cr, kCx + s * 110, 1820);
    cairo_line_to(cr, kCx + s * 56, 1850);
    cairo_close_path(cr);
    fillPreserve(cr, darker(base, 0.18));
    strokeLine(cr, 2.5, darker(base, 0.5));
    if (l.style == 0 || l.style == 3) {
      const double px = kCx + s * 110;
      roundedRect(cr, px - 34, std::max(hemY + 60, 1250.0), 68, 60, 8);
      fillPreserve(cr, darker(base, 0.12));
      strokeLine(cr, 3, lighter(base, 0.35));
    }
  }
  if (l.style == 4) {
    cairo_move_to(cr, kCx + 55, 1850);
    cairo_line_to(cr, kCx + 140, hemY + 10);
    strokeLine(cr, 4, hex(0xd7dde4));
  }
  if (l.style == 1) {
    for (double y : {1560.0, 1460.0}) {
      ellipse(cr, kCx - 70, y, 9, 9);
      setColor(cr, hex(0xf5c542));
      cairo_fill(cr);
    }
  }
}

void drawShoes(cairo_t* cr, int item) {
  const ItemLook l = lookFor(8, item, 6, clothPalette());
  for (int foot = 0; foot < 2; ++foot) {
    const Pt ankle = foot ? kAnkleR : kAnkleL, toe = foot ? kToeR : kToeL,
             knee = foot ? kKneeR : kKneeL;
    Shape shoe(cr);
    switch (l.style) {
      case 2:  // ankle boots
        limbPath(cr, {{ankle.x + (knee.x - ankle.x) * 0.3, ankle.y + (knee.y - ankle.y) * 0.3, kAnkle + 26},
                      {ankle.x, ankle.y, kAnkle + 22},
                      {(ankle.x + toe.x) / 2, (ankle.y + toe.y) / 2, 70},
                      {toe.x, toe.y - 6, 52}});
        break;
      case 3:  // knee boots
        limbPath(cr, {{ankle.x + (knee.x - ankle.x) * 0.58, ankle.y + (knee.y - ankle.y) * 0.58, kKnee + 26},
                      {ankle.x, ankle.y, kAnkle + 22},
                      {(ankle.x + toe.x) / 2, (ankle.y + toe.y) / 2, 70},
                      {toe.x, toe.y - 6, 52}});
        break;
      default:
        limbPath(cr, {{ankle.x, ankle.y - 10, kAnkle + 14},
                      {(ankle.x + toe.x) / 2, (ankle.y + toe.y) / 2, 72},
                      {toe.x, toe.y - 8, 54}});
        break;
    }
    shoe.add();
    shoe.paint(l.style == 1 ? Pattern::Plain : l.pattern, l.style == 1 ? hex(0xfafafa) : l.main,
               l.second, 0.6);
    const double mx = (ankle.x + toe.x) / 2, my = (ankle.y + toe.y) / 2;
    switch (l.style) {
      case 0: {  // pumps: a shine and a heel tip behind
        ellipse(cr, mx + 8, my + 10, 10, 24);
        setColor(cr, withAlpha(hex(0xffffff), 0.6));
        cairo_fill(cr);
        cairo_move_to(cr, ankle.x + 26, ankle.y - 40);
        cairo_line_to(cr, ankle.x + 34, ankle.y - 120);
        strokeLine(cr, 9, darker(l.main, 0.4));
        break;
      }
      case 1: {  // sneakers: coloured sole and laces
        cairo_move_to(cr, toe.x - 36, toe.y + 4);
        cairo_curve_to(cr, toe.x - 10, toe.y - 26, toe.x + 20, toe.y - 26, toe.x + 36, toe.y + 4);
        strokeLine(cr, 12, l.main);
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, mx - 18, my + 30 - k * 20);
          cairo_line_to(cr, mx + 18, my + 36 - k * 20);
        }
        strokeLine(cr, 4, l.second);
        break;
      }
      case 4: {  // ballet flats with a bow
        ellipse(cr, toe.x, toe.y + 26, 16, 10);
        ellipse(cr, toe.x - 16, toe.y + 32, 12, 10);
        ellipse(cr, toe.x + 16, toe.y + 32, 12, 10);
        setColor(cr, l.second);
        cairo_fill(cr);
        break;
      }
      case 5: {  // strappy sandals: straps over the foot
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, mx - 36, my + 44 - k * 34);
          cairo_line_to(cr, mx + 36, my + 52 - k * 34);
        }
        strokeLine(cr, 8, darker(l.second, 0.2));
        break;
      }
      default: {  // boots: a cuff
        const double t = l.style == 3 ? 0.58 : 0.3;
        const double cx = ankle.x + (knee.x - ankle.x) * t, cy = ankle.y + (knee.y - ankle.y) * t;
        ellipse(cr, cx, cy, (l.style == 3 ? kKnee + 26 : kAnkle + 26) / 2 + 4, 16);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2.5, darker(l.second, 0.5));
        break;
      }
    }
  }
}

}  // namespace contentgen
