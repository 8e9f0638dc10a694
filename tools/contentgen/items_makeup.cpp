// Make-up in face units: irises behind the eye holes, blush, liner and lashes, shadow, brows,
// lips and face stickers.
#include <cmath>

#include "character.h"
#include "items.h"

namespace contentgen {
namespace {


// Upper lid curve of an eye, from the inner to the outer corner or the other way.
void upperLid(cairo_t* cr, double cx, double lift) {
  // The curve runs in rising x for either eye, and y grows upward. At its middle it stands 0.75 *
  // 1.35 = 1.01 times kEyeRy above kEyeY, plus 0.825 of the lift, so the control points lie well
  // above the drawn lid. The path stays open at the right corner for callers to stroke or extend.
  cairo_move_to(cr, cx - kEyeRx, kEyeY + lift * 0.3);
  cairo_curve_to(cr, cx - kEyeRx * 0.6, kEyeY + kEyeRy * 1.35 + lift, cx + kEyeRx * 0.6,
                 kEyeY + kEyeRy * 1.35 + lift, cx + kEyeRx, kEyeY + lift * 0.3);
}

// The face's middle is x = 172, so multiplying an offset by this sign moves it away from the nose
// on both sides.
double outerSide(double cx) { return cx < 172 ? -1 : 1; }

}  // namespace

// Each iris is built from the back forward: gradient disc, rim, pupil, then white glints. Later
// steps cover earlier ones, so the order matters.
void drawEyes(cairo_t* cr, int item) {
  const ItemLook l = lookFor(14, item, 5, eyePalette());
  for (double cx : {kEyeLX, kEyeRX}) {
    const double cy = kEyeY + 1, r = 20;
    // The light centre sits 6 units below the iris middle, which leaves the upper part, under the
    // lid, darker.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - 6, 2, cx, cy, r);
    const Rgba in = l.style == 3 ? l.second : lighter(l.main, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0, in.r, in.g, in.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, darker(l.main, 0.2).r, darker(l.main, 0.2).g,
                                      darker(l.main, 0.2).b, 1);
    ellipse(cr, cx, cy, r, r);
    cairo_set_source(cr, g);
    // Keeping the path lets the rim stroke follow the same circle. The source holds its own
    // reference to the gradient, so it can be released here.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeLine(cr, 2.5, darker(l.main, 0.55));
    setColor(cr, hex(0x1a1020));
    switch (l.style) {
      case 2:
        heartPath(cr, cx, cy, 18);
        break;
      case 4:
        ellipse(cr, cx, cy, 3.5, 12);
        break;
      default:
        ellipse(cr, cx, cy, 8.5, 8.5);
        break;
    }
    cairo_fill(cr);
    setColor(cr, hex(0xffffff));
    if (l.style == 1) {
      // The glint offsets are not mirrored by side, so both eyes seem to catch the same light.
      star(cr, cx + 7, cy + 7, 8, 3, 4);
    } else {
      ellipse(cr, cx + 7, cy + 8, 5.5, 5.5);
      // The large glint is filled here and the small one by the fill after the branch, which also
      // serves the star.
      cairo_fill(cr);
      ellipse(cr, cx - 7, cy - 8, 2.5, 2.5);
    }
    cairo_fill(cr);
  }
}

// The cheeks lie 80 units either side of the middle: 172 - 80 = 92 and 172 + 80 = 252. The colour
// is a lightened lip colour, mostly laid on half transparent so that skin shows through.
void drawBlush(cairo_t* cr, int item) {
  const ItemLook l = lookFor(15, item, 5, lipPalette());
  const Rgba c = lighter(l.main, 0.3);
  for (double cx : {92.0, 252.0}) {
    const double cy = 118;
    switch (l.style) {
      case 1:
        heartPath(cr, cx, cy, 42);
        setColor(cr, withAlpha(c, 0.75));
        cairo_fill(cr);
        break;
      case 2:
        for (int k = -1; k <= 1; ++k) {
          cairo_move_to(cr, cx + k * 14 - 6, cy - 10);
          cairo_line_to(cr, cx + k * 14 + 6, cy + 10);
        }
        strokeLine(cr, 4, withAlpha(darker(c, 0.2), 0.9));
        ellipse(cr, cx, cy, 34, 18);
        setColor(cr, withAlpha(c, 0.35));
        cairo_fill(cr);
        break;
      case 3: {
        // A sweep up the cheekbone towards the temple, away from the nose.
        const double out = cx < 172 ? -1 : 1;
        // The moved and turned axes must end with this case, or the second cheek would be placed
        // relative to the first.
        Saved r(cr);
        cairo_translate(cr, cx + out * 2, cy + 2);
        // The sign raises the outer end on both cheeks: 0.4 radians, about 23 degrees, one way on
        // the right and the other way on the left.
        cairo_rotate(cr, out * 0.4);
        const Rgba soft = lighter(c, 0.3);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 42);
        cairo_pattern_add_color_stop_rgba(g, 0, soft.r, soft.g, soft.b, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, soft.r, soft.g, soft.b, 0);
        ellipse(cr, 0, 0, 36, 15);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
      }
      case 4:
        for (int k = 0; k < 5; ++k) {
          ellipse(cr, cx - 16 + k * 8, cy + ((k % 2) ? 6 : -4), 2.6, 2.6);
        }
        setColor(cr, hex(0x9a5a3a, 0.8));
        // The freckles need their own fill before falling through, since the default case sets a
        // new source and adds the soft blush over them.
        cairo_fill(cr);
        [[fallthrough]];
      default: {
        // The gradient reaches zero at 40, just inside the ellipse's 42, so the sides fade out.
        // Above and below, the ellipse ends at 26, where the alpha is still 0.75 * (1 - 26/40) =
        // 0.26.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 40);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        ellipse(cr, cx, cy, 42, 26);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
      }
    }
  }
}

// The liner is stroked along the lid first, then the style adds its extras and sets the number and
// length of the upper lashes, which one shared loop draws last. Styles that set neither get three
// lashes of length 12.
void drawLashes(cairo_t* cr, int item) {
  const ItemLook l = lookFor(16, item, 5, eyePalette());
  const Rgba ink = l.style == 4 ? darker(l.main, 0.1) : hex(0x1d1220);
  for (double cx : {kEyeLX, kEyeRX}) {
    const double out = outerSide(cx);
    upperLid(cr, cx, 1);
    strokeLine(cr, l.style == 0 ? 4 : 6.5, ink);
    int lashes = 3;
    double len = 12;
    switch (l.style) {
      case 1:  // winged liner
        // The wing is a triangle from the outer corner to a tip 26 units further out, then back to
        // a point on the near side of the corner, so its base merges with the liner.
        cairo_move_to(cr, cx + out * kEyeRx, kEyeY + 2);
        cairo_line_to(cr, cx + out * (kEyeRx + 26), kEyeY + 16);
        cairo_line_to(cr, cx + out * (kEyeRx - 8), kEyeY + 10);
        cairo_close_path(cr);
        setColor(cr, ink);
        cairo_fill(cr);
        lashes = 2;
        break;
      case 2:
        lashes = 6;
        len = 22;
        break;
      case 3:  // doll lashes, lower ones too
        lashes = 5;
        len = 16;
        for (int k = 0; k < 4; ++k) {
          const double x = cx - kEyeRx * 0.5 + k * kEyeRx * 0.33;
          cairo_move_to(cr, x, kEyeY - kEyeRy * 0.8);
          cairo_line_to(cr, x + out * 2, kEyeY - kEyeRy * 0.8 - 9);
        }
        strokeLine(cr, 2.5, ink);
        break;
      default:
        break;
    }
    for (int k = 0; k < lashes; ++k) {
      // Lashes grow only on the outer part of the lid. With three, t is 0.55, 0.775 and 1, the
      // last at the corner itself. The max keeps a count of one from dividing by zero.
      const double t = 0.55 + 0.45 * k / std::max(1, lashes - 1);
      const double x = cx + out * kEyeRx * t;
      // Roots sit on the lid's height at that x, and tips lean outward: a length of 12 moves the
      // tip 8.4 out and 9.6 up.
      const double y = eyeTop(x);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + out * len * 0.7, y + len * 0.8);
    }
    strokeLine(cr, 3, ink);
  }
}

void drawShadow(cairo_t* cr, int item) {
  const ItemLook l = lookFor(17, item, 5, clothPalette());
  for (double cx : {kEyeLX, kEyeRX}) {
    const double out = outerSide(cx);
    // Closes the lid curve with a higher arc back to the left corner and leaves the path for the
    // caller to fill. The height moves control points, so the edge follows by three quarters:
    // going from 22 to 26 raises its middle by 3.
    auto lidArea = [&](double height) {
      upperLid(cr, cx, 2);
      cairo_curve_to(cr, cx + kEyeRx * 0.5, kEyeY + kEyeRy + height, cx - kEyeRx * 0.5,
                     kEyeY + kEyeRy + height, cx - kEyeRx, kEyeY + 1);
      cairo_close_path(cr);
    };
    switch (l.style) {
      case 1: {  // two tones
        lidArea(26);
        // Running the gradient from the inner to the outer corner mirrors it, so the second colour
        // lies by the nose on both eyes.
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - out * kEyeRx, 0, cx + out * kEyeRx, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, l.second.r, l.second.g, l.second.b, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, l.main.r, l.main.g, l.main.b, 0.9);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
      }
      case 2:  // glitter
        lidArea(22);
        setColor(cr, withAlpha(l.main, 0.6));
        cairo_fill(cr);
        for (int k = 0; k < 9; ++k) {
          // The remainders give a scatter that is the same on every run. For k = 1 the star is at
          // cx - 26 + 37 = cx + 11, and 4 + 13 = 17 above the eye's top.
          const double x = cx - 26 + (k * 37 % 52), y = kEyeY + kEyeRy + 4 + (k * 13 % 16);
          star(cr, x, y, 4, 1.5, 4);
        }
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        break;
      case 3:  // cut crease
        lidArea(18);
        setColor(cr, withAlpha(lighter(l.main, 0.4), 0.6));
        cairo_fill(cr);
        // The crease passes about 6 units above the middle of the filled area, leaving a gap
        // between the two.
        cairo_move_to(cr, cx - kEyeRx, kEyeY + 8);
        cairo_curve_to(cr, cx - 14, kEyeY + kEyeRy + 24, cx + 14, kEyeY + kEyeRy + 24, cx + kEyeRx,
                       kEyeY + 8);
        strokeLine(cr, 4, darker(l.main, 0.2));
        break;
      case 4:  // smoky, wrapping under the eye too
        lidArea(28);
        setColor(cr, withAlpha(darker(l.main, 0.45), 0.75));
        cairo_fill(cr);
        cairo_move_to(cr, cx - kEyeRx, kEyeY - 2);
        cairo_curve_to(cr, cx - 14, kEyeY - kEyeRy - 8, cx + 14, kEyeY - kEyeRy - 8, cx + kEyeRx,
                       kEyeY - 2);
        strokeLine(cr, 6, withAlpha(darker(l.main, 0.45), 0.55));
        break;
      default:
        lidArea(22);
        setColor(cr, withAlpha(l.main, 0.65));
        cairo_fill(cr);
        break;
    }
  }
}

void drawBrows(cairo_t* cr, int item) {
  const ItemLook l = lookFor(18, item, 5, hairPalette());
  for (double cx : {112.0, 226.0}) {
    const double out = cx < 172 ? -1 : 1;
    // For the left brow the side is -1, so inner is 112 + 38 = 150 and outer is 112 - 40 = 72. The
    // ends keep their heights in every style; lift raises only the arch between them.
    const double inner = cx - out * 38, outer = cx + out * 40;
    double lift = 10, w = 8;
    switch (l.style) {
      case 1: lift = 2; w = 9; break;    // straight
      case 2: lift = 16; w = 5; break;   // thin high arch
      case 3: lift = 8; w = 13; break;   // bold
      case 4: lift = 12; w = 9; break;   // soft round
      default: break;
    }
    cairo_move_to(cr, inner, 240);
    cairo_curve_to(cr, cx - out * 10, 244 + lift, cx + out * 14, 246 + lift, outer, 236);
    cairo_set_line_cap(cr, l.style == 4 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    strokeLine(cr, w, l.main);
    // The cap is part of the cairo state and outlasts the stroke, so it is set back to round for
    // whatever is drawn next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
}

// Upper and lower lip are two closed outlines in one path, sharing the mouth line as their common
// edge, so they are filled and outlined together without a gap.
void drawLips(cairo_t* cr, int item) {
  const ItemLook l = lookFor(19, item, 5, lipPalette());
  const double cx = 172, cy = 68;
  double w = 38, up = 14, down = 16;
  switch (l.style) {
    case 1: w = 34; up = 15; down = 13; break;  // cupid's bow
    case 2: w = 42; up = 10; down = 18; break;  // smile
    case 3: w = 28; up = 10; down = 12; break;  // small and glossy
    case 4: w = 40; up = 13; down = 17; break;  // ombre
    default: break;
  }
  // Smiling lips: the corners sit higher than the middle of the mouth line.
  const double lift = 6, bow = l.style == 1 ? 0.55 : 0.8;
  // Draws the same curve in either direction and expects the current point to be at the corner it
  // starts from: the right one when going back, the left one otherwise. Corners lie at 68 + 6 =
  // 74, the middle at 0.25 * 74 + 0.75 * 63 = 65.75.
  auto mouthLine = [&](bool back) {
    if (back)
      cairo_curve_to(cr, cx + w * 0.45, cy - 5, cx - w * 0.45, cy - 5, cx - w, cy + lift);
    else
      cairo_curve_to(cr, cx - w * 0.45, cy - 5, cx + w * 0.45, cy - 5, cx + w, cy + lift);
  };
  cairo_move_to(cr, cx - w, cy + lift);
  // The bow factor sets the dip in the middle: style 1 drops to 15 * 0.55 = 8.25 above cy, while
  // the default stays at 14 * 0.8 = 11.2.
  cairo_curve_to(cr, cx - w * 0.6, cy + up + 2, cx - w * 0.25, cy + up * 1.15, cx, cy + up * bow);
  cairo_curve_to(cr, cx + w * 0.25, cy + up * 1.15, cx + w * 0.6, cy + up + 2, cx + w, cy + lift);
  mouthLine(true);
  cairo_close_path(cr);
  cairo_move_to(cr, cx - w, cy + lift);
  mouthLine(false);
  cairo_curve_to(cr, cx + w * 0.7, cy - down * 1.25, cx - w * 0.7, cy - down * 1.25, cx - w, cy + lift);
  cairo_close_path(cr);
  if (l.style == 4) {
    fillGradient(cr, 0, cy + up, 0, cy - down, lighter(l.main, 0.45), darker(l.main, 0.2));
  } else {
    fillPreserve(cr, l.main);
  }
  strokeLine(cr, 2.5, darker(l.main, 0.45));
  if (l.style == 2) {
    // An open smile showing the teeth.
    cairo_move_to(cr, cx - w * 0.8, cy + lift * 0.6);
    cairo_curve_to(cr, cx - w * 0.4, cy - 4, cx + w * 0.4, cy - 4, cx + w * 0.8, cy + lift * 0.6);
    cairo_curve_to(cr, cx + w * 0.4, cy - down * 0.9, cx - w * 0.4, cy - down * 0.9, cx - w * 0.8, cy + lift * 0.6);
    cairo_close_path(cr);
    fillPreserve(cr, hex(0xffffff));
    strokeLine(cr, 1.5, darker(l.main, 0.4));
  } else {
    // The outline has already stroked this edge, so it is drawn again to make the parting darker
    // than the rim.
    cairo_move_to(cr, cx - w, cy + lift);
    mouthLine(false);
    strokeLine(cr, 2.5, darker(l.main, 0.5));
  }
  ellipse(cr, cx + w * 0.3, cy - down * 0.6, w * 0.22, 3.5);
  setColor(cr, withAlpha(hex(0xffffff), l.style == 3 ? 0.85 : 0.5));
  cairo_fill(cr);
}

void drawFaceArt(cairo_t* cr, int item) {
  const ItemLook l = lookFor(22, item, 8, clothPalette());
  // Stickers need a colour that shows on skin: pale and dark picks become pink.
  const double lightness = l.main.r + l.main.g + l.main.b;
  // The sum of the three channels runs from 0 to 3, so the limits stand for averages above 0.8 and
  // below 0.2. Freckles and rainbow ignore this colour.
  const Rgba c = (lightness > 2.4 || lightness < 0.6) ? hex(0xff5c8a) : l.main;
  switch (l.style) {
    case 0:  // heart sticker
      heartPath(cr, 78, 120, 38);
      fillPreserve(cr, c);
      strokeLine(cr, 2.5, darker(c, 0.45));
      break;
    case 1:  // stars by the eye
      star(cr, 282, 180, 16, 7, 5);
      star(cr, 292, 148, 10, 4, 5);
      star(cr, 272, 126, 7, 3, 5);
      fillPreserve(cr, c);
      strokeLine(cr, 2, darker(c, 0.45));
      break;
    case 2:  // freckles on both cheeks, clear of the nose
      for (double cx : {96.0, 248.0}) {
        for (int k = 0; k < 7; ++k) {
          // 11k % 22 gives only 0 or 11, so the freckles lie in two rows, at 126 and 137, while x
          // takes seven different places between cx - 20 and cx + 19.
          const double x = cx - 20 + (k * 13 % 40), y = 126 + (k * 11 % 22);
          ellipse(cr, x, y, 2.8, 2.8);
        }
      }
      setColor(cr, hex(0x9a5a3a, 0.85));
      cairo_fill(cr);
      break;
    case 3:  // rhinestones under the eyes
      for (double cx : {kEyeLX, kEyeRX}) {
        for (int k = 0; k < 5; ++k) {
          // Angles from 1.15 to 1.85 pi have a negative sine, so the stones hang below the eye; k
          // = 2 is straight down. Each is filled alone because the colours alternate.
          const double a = kPi * (1.15 + 0.7 * k / 4.0);
          ellipse(cr, cx + std::cos(a) * 34, kEyeY + 2 + std::sin(a) * 34, 4, 4);
          setColor(cr, k % 2 ? c : hex(0xffffff));
          cairo_fill(cr);
        }
      }
      break;
    case 4: {  // butterfly on the temple
      const double x = 286, y = 212;
      for (double s : {-1.0, 1.0}) {
        ellipse(cr, x + s * 12, y + 8, 12, 15);
        ellipse(cr, x + s * 10, y - 10, 8, 10);
      }
      fillPreserve(cr, c);
      strokeLine(cr, 1.5, darker(c, 0.5));
      cairo_move_to(cr, x, y + 18);
      cairo_line_to(cr, x, y - 18);
      strokeLine(cr, 3, hex(0x222222));
      break;
    }
    case 5: {  // rainbow on the cheek
      const std::uint32_t bands[] = {0xff4d4d, 0xffa64d, 0xffe14d, 0x5cd65c, 0x4da6ff};
      for (int k = 0; k < 5; ++k) {
        // Radii shrink by the stroke width, so neighbouring bands just touch: the first covers
        // 31.5 to 36.5, the next 26.5 to 31.5. Zero to pi is the upper half, as y grows upward.
        cairo_arc(cr, 255, 104, 34 - k * 5, 0, kPi);
        strokeLine(cr, 5, hex(bands[k]));
      }
      break;
    }
    case 6:  // glitter tears
      for (int k = 0; k < 4; ++k) {
        // Each drop is 22 tall, the same as the step down, so the next one starts at the height
        // where the last ended, shifted 3 sideways.
        cairo_move_to(cr, 230 + k * 3, 170 - k * 22);
        cairo_curve_to(cr, 238 + k * 3, 160 - k * 22, 236 + k * 3, 150 - k * 22, 230 + k * 3, 148 - k * 22);
        cairo_curve_to(cr, 224 + k * 3, 150 - k * 22, 222 + k * 3, 160 - k * 22, 230 + k * 3, 170 - k * 22);
        setColor(cr, withAlpha(lighter(c, 0.3), 0.9));
        cairo_fill(cr);
      }
      break;
    default: {  // a flower on the cheek
      for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * kPi / 5;
        ellipse(cr, 80 + std::cos(a) * 12, 126 + std::sin(a) * 12, 10, 10);
      }
      setColor(cr, c);
      cairo_fill(cr);
      // The centre is filled after the petals so that it covers the place where they meet.
      ellipse(cr, 80, 126, 7, 7);
      setColor(cr, hex(0xffe066));
      cairo_fill(cr);
      break;
    }
  }
}

}  // namespace contentgen
