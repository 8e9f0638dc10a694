/*
 * Paints two families of pictures with cairo: scenes chosen by number and screen backgrounds
 * chosen by theme name. Both save the drawing state, switch to the design space, read the
 * picture's bounds in it and then paint from back to front, starting with a sky gradient over the
 * whole surface. The order of the calls is therefore the depth order, and moving one hides or
 * uncovers what lies under it. Small helpers draw the recurring shapes in design units. Scattered
 * details take their places from a loop index or a fixed seed.
 */
#include "backdrops.h"

#include <cmath>
#include <stdexcept>

#include "furniture.h"
#include "items.h"

namespace contentgen {
namespace {


// Design-unit bounds of the whole picture once designSpace() is applied.
struct Bounds {
  // y grows upwards here, so y0 is the lower edge and y1 the upper one.
  double x0, y0, x1, y1;
};

// Uses the same margins as the shift in designSpace(), and the two must change together. A surface
// of 768 by 1366 has margins of 64 and 115, so its bounds are -64, -115, 704, 1251.
Bounds boundsOf(const Surface& s) {
  const double mx = (s.width() - 640) / 2.0, my = (s.height() - 1136) / 2.0;
  return {-mx, -my, 640 + mx, 1136 + my};
}

// Covers the whole picture, including the part a floor will hide later, so it has to be the first
// thing painted. The path is cleared afterwards because fillGradient leaves it in place, as the
// outlines stroked right after it elsewhere rely on; otherwise the rectangle would join the next
// shape.
void sky(cairo_t* cr, const Bounds& b, const Rgba& top, const Rgba& bottom) {
  cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  fillGradient(cr, 0, b.y1, 0, b.y0, top, bottom);
  cairo_new_path(cr);
}

// Fills from the picture's lower edge up to `top`, painting over whatever already stands there.
// `near` is the colour at the lower edge and `far` the one at `top`, the reverse of the order in
// which the gradient takes them.
void floorBand(cairo_t* cr, const Bounds& b, double top, const Rgba& near, const Rgba& far) {
  cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, top - b.y0);
  fillGradient(cr, 0, top, 0, b.y0, far, near);
  cairo_new_path(cr);
}

// Four puffs 34 units apart, every second one raised by 14, all times `s`. They share one path and
// one fill, so the overlaps do not show as denser white.
void cloud(cairo_t* cr, double x, double y, double s) {
  for (int k = 0; k < 4; ++k) ellipse(cr, x + (k - 1.5) * 34 * s, y + (k % 2) * 14 * s, 38 * s, 30 * s);
  setColor(cr, withAlpha(hex(0xffffff), 0.9));
  cairo_fill(cr);
}

// (x, y) is the middle of the trunk's foot. The crown starts at 150 - 55 = 95 times `s`, below the
// trunk's top at 120, so no gap shows between them; its own top is at 220 + 50 = 270 times `s`.
void tree(cairo_t* cr, double x, double y, double s, const Rgba& leaf) {
  cairo_rectangle(cr, x - 10 * s, y, 20 * s, 120 * s);
  setColor(cr, hex(0x8a5a3a));
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) ellipse(cr, x + (k - 1.5) * 40 * s, y + 150 * s + (k % 2) * 40 * s, 60 * s, 55 * s);
  ellipse(cr, x, y + 220 * s, 60 * s, 50 * s);
  setColor(cr, leaf);
  cairo_fill(cr);
}

void building(cairo_t* cr, double x, double w, double base, double h, const Rgba& c, bool lit) {
  cairo_rectangle(cr, x, base, w, h);
  setColor(cr, c);
  cairo_fill(cr);
  // The loop limits leave room for a window of 18 by 28, which ends more than 2 units below the
  // roof and more than 6 short of the side. A wall 120 wide gets columns at 14, 48 and 82.
  for (double wy = base + 30; wy < base + h - 30; wy += 54) {
    for (double wx = x + 14; wx < x + w - 24; wx += 34) {
      cairo_rectangle(cr, wx, wy, 18, 28);
      // Light follows from the position alone, so no random source is needed. At wy 290 a window
      // at wx 14 gives 968, remainder 2, and is lit; one at wx 48 gives 1206, remainder 0, and
      // stays dark.
      const bool on = lit && static_cast<int>(wx * 7 + wy * 3) % 3 != 0;
      setColor(cr, on ? hex(0xffe89a) : withAlpha(hex(0xffffff), 0.35));
      cairo_fill(cr);
    }
  }
}

// Five petals a fifth of a turn apart, centred at distance `r`. The yellow middle comes second
// because the petals reach in to 0.2 r and would cover its rim.
void flower(cairo_t* cr, double x, double y, double r, const Rgba& c) {
  for (int p = 0; p < 5; ++p) {
    const double a = p * 2 * kPi / 5;
    ellipse(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.8, r * 0.8);
  }
  setColor(cr, c);
  cairo_fill(cr);
  ellipse(cr, x, y, r * 0.55, r * 0.55);
  setColor(cr, hex(0xffe066));
  cairo_fill(cr);
}

void sparkles(cairo_t* cr, const Bounds& b, int count, const Rgba& c, std::uint32_t seed) {
  std::uint32_t h = seed;
  for (int k = 0; k < count; ++k) {
    // One mixed value supplies three numbers: the remainder by 1000 for x, the bits from 10 up for
    // y, and the bits from 20 up for a radius of 5 to 16. The value carries over to the next star,
    // so the seed and the star's index settle its place, and a larger count adds stars behind the
    // same beginning.
    h = mixBits(h, static_cast<std::uint32_t>(k));
    const double x = b.x0 + (h % 1000) / 1000.0 * (b.x1 - b.x0);
    const double y = b.y0 + ((h >> 10) % 1000) / 1000.0 * (b.y1 - b.y0);
    const double r = 5 + (h >> 20) % 12;
    star(cr, x, y, r, r * 0.35, 4);
  }
  setColor(cr, c);
  cairo_fill(cr);
}

void spotlightBeams(cairo_t* cr, double top, const Rgba& c) {
  for (int k = 0; k < 3; ++k) {
    const double x = 80 + k * 240;
    cairo_move_to(cr, x - 20, top);
    cairo_line_to(cr, x + 20, top);
    cairo_line_to(cr, x + 160 - k * 80, 200);
    cairo_line_to(cr, x - 160 - k * 0, 200);
    cairo_close_path(cr);
  }
  // The three beams form one path, so where the first two cross near the floor the light is not
  // doubled.
  setColor(cr, withAlpha(c, 0.18));
  cairo_fill(cr);
}

}  // namespace

// Centres the 640 by 1136 design area on the surface with y pointing up. A larger surface gains
// margins instead of a larger drawing. The shift comes after the flip, so it moves the origin up,
// not down. The context stays changed, which is why both callers here hold a Saved first.
void designSpace(Surface& s) {
  cairo_t* cr = s.cr();
  yUp(cr, s.height());
  cairo_translate(cr, (s.width() - 640) / 2.0, (s.height() - 1136) / 2.0);
}

// Numbers 1 to 11 pick a scene, and any other number, 0 and negatives included, gets the photo
// studio. Things that must reach the picture's edges are placed from `b`, things that belong near
// the figure from fixed design coordinates.
void drawBackdrop(Surface& s, int index) {
  cairo_t* cr = s.cr();
  Saved saved(cr);
  designSpace(s);
  const Bounds b = boundsOf(s);
  // The girl's feet stand near y 150 in the whole-figure view, so every floor line lies at 260.
  const double floorY = 260;
  switch (index) {
    case 1: {  // bedroom: papered wall over panelling, a curtained window, boards, a rug, an ottoman
      sky(cr, b, hex(0xffd6e8), hex(0xffeef5));
      drawPattern(cr, Pattern::Dots, b.x0, floorY, b.x1, b.y1, hex(0xffd6e8), hex(0xffffff), 2.0);
      drawWainscot(cr, b.x0, b.x1, floorY, 200, hex(0xffc2da));
      drawWallFrame(cr, 60, 700, 150, 180, hex(0xf5c542), hex(0xff9fc4));
      drawCurtainedWindow(cr, 380, 640, 220, 300, hex(0x9fd8ff), hex(0xff8fb8));
      drawFloorBoards(cr, b.x0, b.x1, b.y0, floorY, hex(0xd9a27a));
      // The rug, the plant and the ottoman are placed at y 140, 230 and 180, below the floor line,
      // so they must follow the boards or be painted over.
      drawRug(cr, 330, floorY - 120, 250, 56, hex(0xfff0f6), hex(0xff9fc4));
      drawPottedPlant(cr, 600, floorY - 30, 170, hex(0xffffff));
      drawOttoman(cr, 100, floorY - 80, 210, hex(0xff8fb8));
      break;
    }
    case 2: {  // beach
      sky(cr, b, hex(0x5bc0f8), hex(0xbfe9ff));
      ellipse(cr, 500, 960, 70, 70);
      setColor(cr, hex(0xffe066));
      cairo_fill(cr);
      cloud(cr, 140, 900, 1.2);
      cloud(cr, 420, 780, 0.8);
      // The sea spans y 380 to 640, and the sand drawn last ends at the same 380.
      cairo_rectangle(cr, b.x0, floorY + 120, b.x1 - b.x0, 260);
      fillGradient(cr, 0, floorY + 380, 0, floorY + 120, hex(0x2aa7d8), hex(0x6fd3ee));
      cairo_new_path(cr);
      for (int k = 0; k < 8; ++k) {
        // Each wave is 60 wide, and they start 120 apart at heights 460, 500 and 540 in turn. They
        // collect in one path that is stroked once after the loop.
        cairo_move_to(cr, b.x0 + k * 120, floorY + 200 + (k % 3) * 40);
        cairo_rel_curve_to(cr, 20, 14, 40, 14, 60, 0);
      }
      strokeLine(cr, 5, withAlpha(hex(0xffffff), 0.7));
      floorBand(cr, b, floorY + 120, hex(0xf0cf8f), hex(0xf8e2b0));
      break;
    }
    case 3: {  // city street
      sky(cr, b, hex(0x9ad0ff), hex(0xe2f2ff));
      const std::uint32_t cols[] = {0xb38bd9, 0xf29fb8, 0x8cc7d9, 0xf2c48c, 0xa3b8e6};
      // Seven fronts 130 apart and 120 wide reach 6 * 130 + 120 = 900 units from the left edge; a
      // wider picture needs more of them. The remainder varies the heights: 380, 517, 654, 491,
      // 628, 465, 602.
      for (int k = 0; k < 7; ++k)
        building(cr, b.x0 + k * 130, 120, floorY, 380 + (k * 137 % 300), hex(cols[k % 5]), false);
      floorBand(cr, b, floorY, hex(0x7d7a86), hex(0xa7a3b0));
      for (int k = 0; k < 8; ++k) {
        cairo_rectangle(cr, b.x0 + k * 130, floorY - 120, 70, 12);
      }
      setColor(cr, hex(0xffffff));
      cairo_fill(cr);
      break;
    }
    case 4: {  // park
      sky(cr, b, hex(0x7fd3ff), hex(0xd6f4ff));
      cloud(cr, 120, 980, 1);
      cloud(cr, 520, 900, 0.9);
      tree(cr, 40, floorY + 100, 1.4, hex(0x4caf50));
      tree(cr, 600, floorY + 80, 1.6, hex(0x66bb6a));
      // The trunks start at y 360 and 340, below the meadow's edge at 380, so painting the grass
      // after them sets them into it. The flowers, at 280 to 340, have to follow the grass.
      floorBand(cr, b, floorY + 120, hex(0x5cb85c), hex(0x8fd88f));
      for (int k = 0; k < 12; ++k) flower(cr, b.x0 + 40 + k * 70, floorY + 20 + (k % 3) * 30, 9, hex(k % 2 ? 0xff7fb0 : 0xffffff));
      break;
    }
    case 5: {  // runway
      sky(cr, b, hex(0x2b0f45), hex(0x5a1f7a));
      for (int k = 0; k < 10; ++k) {
        cairo_rectangle(cr, b.x0 + k * 90, 300, 60, b.y1 - 300);
        setColor(cr, withAlpha(hex(0x8a2bb8), k % 2 ? 0.5 : 0.25));
        cairo_fill(cr);
      }
      spotlightBeams(cr, b.y1, hex(0xffffff));
      // The far end is 200 wide and the near end 480, which gives the depth. The beams come down
      // to y 200, past the far end at 420, so the runway is drawn after them to cover them.
      cairo_move_to(cr, 220, floorY + 160);
      cairo_line_to(cr, 420, floorY + 160);
      cairo_line_to(cr, 560, b.y0);
      cairo_line_to(cr, 80, b.y0);
      cairo_close_path(cr);
      fillGradient(cr, 0, floorY + 160, 0, b.y0, hex(0xd6c2ff), hex(0xfff0ff));
      cairo_new_path(cr);
      sparkles(cr, b, 30, withAlpha(hex(0xffffff), 0.8), 5);
      break;
    }
    case 6: {  // cafe
      sky(cr, b, hex(0xfff1d6), hex(0xffe2b8));
      for (int k = 0; k < 12; ++k) {
        cairo_rectangle(cr, b.x0 + k * 80, 880, 40, 120);
        setColor(cr, hex(k % 2 ? 0xff8a8a : 0xffffff));
        cairo_fill(cr);
        // With y pointing up, the angles from kPi to 2 * kPi run through the lower half, so the
        // scallop hangs below the stripe's edge at 880. It reuses the colour set for the stripe.
        cairo_arc(cr, b.x0 + k * 80 + 20, 880, 20, kPi, 2 * kPi);
        cairo_fill(cr);
      }
      roundedRect(cr, 60, 500, 220, 300, 16);
      roundedRect(cr, 380, 500, 220, 300, 16);
      setColor(cr, hex(0xc9ecff));
      cairo_fill(cr);
      floorBand(cr, b, floorY, hex(0x9b6a4a), hex(0xc08a64));
      drawBistroSet(cr, 100, floorY - 70, 300);
      break;
    }
    case 7: {  // night city
      sky(cr, b, hex(0x0b1340), hex(0x3a2a7a));
      ellipse(cr, 500, 980, 60, 60);
      setColor(cr, hex(0xfff3b0));
      cairo_fill(cr);
      // The stars are spread over the whole picture; the buildings and the ground painted next
      // hide those that fall behind them.
      sparkles(cr, b, 40, withAlpha(hex(0xffffff), 0.9), 7);
      const std::uint32_t cols[] = {0x1f2a60, 0x2a2f6e, 0x1a2250, 0x303a7a};
      for (int k = 0; k < 7; ++k)
        building(cr, b.x0 + k * 130, 124, floorY, 420 + (k * 173 % 330), hex(cols[k % 4]), true);
      floorBand(cr, b, floorY, hex(0x1a1a2e), hex(0x2e2e4a));
      break;
    }
    case 8: {  // flower garden
      sky(cr, b, hex(0xbfe8ff), hex(0xf3fbff));
      for (int k = 0; k < 6; ++k) tree(cr, b.x0 + 60 + k * 170, floorY + 200, 0.9, hex(k % 2 ? 0x7cc576 : 0x5fae5f));
      floorBand(cr, b, floorY + 160, hex(0x6cc16c), hex(0x9ee29e));
      for (int k = 0; k < 40; ++k) {
        // Wrapped multiples scatter the flowers: k = 9 lands 873 across and 477 up, k = 10 at 70
        // and 530. Neither 97 and 900 nor 53 and 560 share a factor, so no two of the 40 have the
        // same x or the same y offset.
        const double x = b.x0 + (k * 97 % 900), y = b.y0 + 40 + (k * 53 % 560);
        flower(cr, x, y, 10 + k % 5, hex(k % 3 == 0 ? 0xff6fa8 : (k % 3 == 1 ? 0xffd166 : 0xc77dff)));
      }
      break;
    }
    case 9: {  // snow
      sky(cr, b, hex(0x9fc9ff), hex(0xe6f2ff));
      for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, b.x0 + k * 200 - 100, floorY + 200);
        // Peaks alternate between y 720 and 800. Their feet are 200 wide and 200 apart, so
        // neighbours touch.
        cairo_line_to(cr, b.x0 + k * 200, floorY + 460 + (k % 2) * 80);
        cairo_line_to(cr, b.x0 + k * 200 + 100, floorY + 200);
        cairo_close_path(cr);
        // The gradient is the same for each mountain and starts at 800, so only the higher peaks
        // reach pure white.
        fillGradient(cr, 0, floorY + 540, 0, floorY + 200, hex(0xffffff), hex(0xc9defa));
        strokeLine(cr, 3, hex(0x8fb3e8));
      }
      floorBand(cr, b, floorY + 200, hex(0xf4f8ff), hex(0xffffff));
      sparkles(cr, b, 70, withAlpha(hex(0xffffff), 0.95), 9);
      break;
    }
    case 10: {  // mall
      sky(cr, b, hex(0xf7f0ff), hex(0xe9ddff));
      const std::uint32_t cols[] = {0xff8fb8, 0x7fd1c7, 0xffc36b, 0xa88bff};
      for (int k = 0; k < 4; ++k) {
        const double x = b.x0 + 20 + k * 230;
        roundedRect(cr, x, 420, 200, 420, 14);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        cairo_rectangle(cr, x, 780, 200, 60);
        setColor(cr, hex(cols[k]));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 20, 440, 160, 300);
        setColor(cr, hex(0xcdeeff));
        cairo_fill(cr);
        // The dress takes the next shop's sign colour, wrapping from the last to the first, so it
        // differs from the sign above it.
        drawDressOnStand(cr, x + 100, 460, 240, hex(cols[(k + 1) % 4]));
      }
      floorBand(cr, b, floorY + 100, hex(0xd8d0e8), hex(0xf2eefa));
      drawBench(cr, 110, floorY + 30, 230);
      drawPottedPlant(cr, 590, floorY + 20, 200, hex(0xa88bff));
      break;
    }
    case 11: {  // ballroom
      sky(cr, b, hex(0x5b2a86), hex(0xb36fd6));
      for (int k = 0; k < 6; ++k) drawColumn(cr, b.x0 + 60 + k * 160, floorY, floorY + 700, 56, hex(0xe9d8f2));
      // 320 is the middle of the design area, so the chandelier stays central at any surface
      // width, while the columns count from the left edge.
      drawChandelier(cr, 320, 1000, 260);
      floorBand(cr, b, floorY, hex(0x7a4a9a), hex(0xc9a2e0));
      break;
    }
    default: {  // photo studio: a paper sweep between two soft boxes, the girl on her mark
      sky(cr, b, hex(0xf1eef8), hex(0xdcd6ea));
      // The paper sweep hanging from its roll and curving into the floor.
      cairo_move_to(cr, 30, 1070);
      cairo_line_to(cr, 610, 1070);
      cairo_line_to(cr, 610, floorY + 120);
      cairo_curve_to(cr, 610, floorY + 20, 660, floorY - 40, 700, floorY - 60);
      cairo_line_to(cr, -60, floorY - 60);
      // Mirrors the curve on the right about x 320: 610, 660 and 700 become 30, -20 and -60. A
      // change to one side needs the same change on the other.
      cairo_curve_to(cr, -20, floorY - 40, 30, floorY + 20, 30, floorY + 120);
      cairo_close_path(cr);
      fillGradient(cr, 0, 1070, 0, floorY - 60, hex(0xffe3ee), hex(0xffc9dc));
      cairo_new_path(cr);
      // The roll spans y 1060 to 1096 and so covers the paper's upper edge at 1070, which is why
      // it is painted after the paper.
      roundedRect(cr, 10, 1060, 620, 36, 18);
      fillGradient(cr, 0, 1096, 0, 1060, hex(0x8a8496), hex(0x4a4556));
      cairo_new_path(cr);
      for (double x : {10.0, 630.0}) {
        ellipse(cr, x, 1078, 10, 18);
        setColor(cr, hex(0x35303f));
        cairo_fill(cr);
      }
      // The floor ends at y 200, exactly where the paper's lower edge lies, so it does not cover
      // the sweep.
      floorBand(cr, b, floorY - 60, hex(0xc9c2d8), hex(0xe6e1ef));
      // The girl's mark on the floor.
      ellipse(cr, 392, floorY - 92, 120, 22);
      setColor(cr, withAlpha(hex(0x9a6bd8), 0.25));
      cairo_fill(cr);
      for (double dir : {-1.0, 1.0}) {
        // The two passes swap the ends' heights, 14 above and 14 below the centre, which makes a
        // cross flattened like the ellipse under it.
        cairo_move_to(cr, 392 - 40, floorY - 92 - dir * 14);
        cairo_line_to(cr, 392 + 40, floorY - 92 + dir * 14);
      }
      strokeLine(cr, 6, hex(0xff5fa2));
      // Soft boxes on stands, turned towards the middle, and their glow.
      for (double side : {-1.0, 1.0}) {
        const double x = 320 + side * 250, y = 800;
        cairo_move_to(cr, 320, 560);
        cairo_line_to(cr, x - side * 40, y + 70);
        cairo_line_to(cr, x - side * 40, y - 70);
        cairo_close_path(cr);
        setColor(cr, withAlpha(hex(0xfff8e0), 0.25));
        cairo_fill(cr);
        for (double dx : {-50.0, 0.0, 50.0}) {
          cairo_move_to(cr, x, y - 60);
          cairo_line_to(cr, x + dx, floorY - 70);
        }
        strokeLine(cr, 6, hex(0x35303f));
        // Ends with each pass, so the shift and the turn for one box do not carry over to the
        // next. The stand above needs upright coordinates and is therefore drawn before it.
        Saved t(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * 0.25);
        cairo_move_to(cr, -side * 10, -30);
        cairo_line_to(cr, side * 60, -80);
        cairo_line_to(cr, side * 60, 80);
        cairo_line_to(cr, -side * 10, 30);
        cairo_close_path(cr);
        setColor(cr, hex(0x35303f));
        cairo_fill(cr);
        // A rectangle starts at its left edge, so the extra 20 is taken off on the left side only:
        // -10 for side 1, and 10 - 20 = -10 for side -1. Both give a block from -10 to 10.
        roundedRect(cr, -side * 10 - (side > 0 ? 0 : 20), -30, 20, 60, 4);
        roundedRect(cr, side * 60 - 12, -80, 24, 160, 10);
        fillGradient(cr, 0, 80, 0, -80, hex(0xffffff), hex(0xfff1c8));
        strokeLine(cr, 4, hex(0x35303f));
      }
      // A gold reflector clipped to the left stand, a stool with a make-up case on the right.
      {
        // 70 is the left stand's x, 320 - 250, and has to move with it.
        const double x = 70, y = 440;
        ellipse(cr, x, y, 58, 70);
        fillGradient(cr, 0, y + 70, 0, y - 70, hex(0xfff2b0), hex(0xe0a830));
        strokeLine(cr, 4, hex(0xb07d10));
      }
      {
        const double x = 580, seat = floorY + 40;
        for (double dx : {-34.0, 34.0}) {
          cairo_move_to(cr, x + dx * 0.7, seat);
          cairo_line_to(cr, x + dx, floorY - 74);
        }
        strokeLine(cr, 7, hex(0x8a5a3a));
        // The seat is painted over the tops of the legs and hides where they end.
        ellipse(cr, x, seat, 52, 14);
        fillPreserve(cr, hex(0xc08a64));
        strokeLine(cr, 3, hex(0x8a5a3a));
        // The case's lower edge is 8 above the seat's centre, inside the seat's half height of 14,
        // so it stands on the seat instead of floating above it.
        roundedRect(cr, x - 36, seat + 8, 72, 46, 8);
        fillPreserve(cr, hex(0xff8fb8));
        strokeLine(cr, 3, hex(0xd9578a));
        cairo_move_to(cr, x - 14, seat + 54);
        cairo_curve_to(cr, x - 14, seat + 70, x + 14, seat + 70, x + 14, seat + 54);
        strokeLine(cr, 4, hex(0xd9578a));
      }
      sparkles(cr, b, 26, withAlpha(hex(0xffffff), 0.95), 12);
      break;
    }
  }
}

// The theme must match one of the names exactly; anything else throws before a single shape is
// drawn, and Saved restores the context on the way out.
void drawScreenBackground(Surface& s, const std::string& theme) {
  cairo_t* cr = s.cr();
  Saved saved(cr);
  designSpace(s);
  const Bounds b = boundsOf(s);
  if (theme == "boutique") {
    sky(cr, b, hex(0xff9ac6), hex(0xffe3f0));
    drawPattern(cr, Pattern::Hearts, b.x0, b.y0, b.x1, b.y1, hex(0xff9ac6), withAlpha(hex(0xffffff), 0.35), 2.2);
    floorBand(cr, b, 180, hex(0xd9578a), hex(0xff8fb8));
    sparkles(cr, b, 30, withAlpha(hex(0xffffff), 0.9), 11);
  } else if (theme == "studio") {
    sky(cr, b, hex(0xb98cff), hex(0xffd0ea));
    drawPattern(cr, Pattern::Stars, b.x0, b.y0, b.x1, b.y1, hex(0xb98cff), withAlpha(hex(0xffffff), 0.3), 2.0);
    sparkles(cr, b, 24, withAlpha(hex(0xffffff), 0.9), 13);
  } else if (theme == "arena") {
    sky(cr, b, hex(0x3a1670), hex(0xff5fa2));
    for (int k = 0; k < 24; ++k) {
      // A Saved for each ray keeps the turns from adding up.
      Saved r(cr);
      cairo_translate(cr, 320, 560);
      cairo_rotate(cr, k * kPi / 12);
      cairo_move_to(cr, 0, 0);
      // A ray is about 5 degrees wide, and 1400 units carry it past the corners of a design-sized
      // picture, 659 from this centre at most.
      cairo_line_to(cr, -60, 1400);
      cairo_line_to(cr, 60, 1400);
      cairo_close_path(cr);
      // Even rays have zero alpha, so what shows is 12 rays, 30 degrees apart.
      setColor(cr, withAlpha(hex(0xffffff), k % 2 ? 0.08 : 0.0));
      cairo_fill(cr);
    }
    sparkles(cr, b, 40, withAlpha(hex(0xffffff), 0.8), 17);
  } else if (theme == "profile") {
    sky(cr, b, hex(0x9b6bff), hex(0xffb3d9));
    drawPattern(cr, Pattern::Dots, b.x0, b.y0, b.x1, b.y1, hex(0x9b6bff), withAlpha(hex(0xffffff), 0.2), 2.0);
  } else if (theme == "splash") {
    sky(cr, b, hex(0xff7ab6), hex(0x8a4fd8));
    sparkles(cr, b, 60, withAlpha(hex(0xffffff), 0.9), 19);
  } else if (theme == "loading") {
    sky(cr, b, hex(0x8a4fd8), hex(0xff8fc4));
    drawPattern(cr, Pattern::Sparkle, b.x0, b.y0, b.x1, b.y1, hex(0x8a4fd8), hex(0xffffff), 2.0);
  } else if (theme == "wardrobe") {
    // A boutique wall: one long rail across the room on two wall brackets, garments hung
    // evenly on it round the middle, and a shelf of bags and shoes below.
    sky(cr, b, hex(0xffd9ec), hex(0xfff4fa));
    drawPattern(cr, Pattern::Stripes, b.x0, b.y0, b.x1, b.y1, hex(0xffd9ec), withAlpha(hex(0xffffff), 0.25), 3.0);
    // The rail runs 80 units past the design area on both sides. On a surface 640 wide its ends
    // and brackets lie outside the picture; they come into view with wider margins.
    const double railY = 1000, railL = -80, railR = 720;
    for (double x : {railL + 10, railR - 10}) {
      cairo_move_to(cr, x, railY);
      cairo_line_to(cr, x, railY + 70);
      strokeLine(cr, 10, hex(0xb07a52));
      roundedRect(cr, x - 22, railY + 62, 44, 20, 6);
      setColor(cr, hex(0xb07a52));
      cairo_fill(cr);
    }
    cairo_move_to(cr, railL, railY);
    cairo_line_to(cr, railR, railY);
    strokeLine(cr, 12, hex(0xc08a64));
    // A thin highlight 3 above the rail's centre, inside its 12 units of thickness.
    cairo_move_to(cr, railL, railY + 3);
    cairo_line_to(cr, railR, railY + 3);
    strokeLine(cr, 3, hex(0xe8c4a4));
    for (int k = -3; k <= 3; ++k) {
      const double x = 320 + k * 110;
      // k + 3 keeps the index from going negative. The garments use colours 0, 3, 6 and so on up
      // to 18, so the palette needs at least 19 entries.
      const Rgba c = hex(clothPalette()[static_cast<std::size_t>((k + 3) * 3 % 22)]);
      drawIcon(cr, "hanger", x, railY - 26, 70, hex(0x8a5a3a));
      // Dresses hang at k = -2, 0 and 2. The test is against 0 because the remainder of a negative
      // odd k is -1, not 1.
      if (k % 2 == 0) {
        drawIcon(cr, "dress", x, railY - 160, 200, c);
      } else {
        // A T-shirt on its hanger.
        cairo_move_to(cr, x - 30, railY - 50);
        cairo_line_to(cr, x - 70, railY - 80);
        cairo_line_to(cr, x - 56, railY - 120);
        cairo_line_to(cr, x - 38, railY - 108);
        cairo_line_to(cr, x - 38, railY - 230);
        cairo_line_to(cr, x + 38, railY - 230);
        cairo_line_to(cr, x + 38, railY - 108);
        cairo_line_to(cr, x + 56, railY - 120);
        cairo_line_to(cr, x + 70, railY - 80);
        cairo_line_to(cr, x + 30, railY - 50);
        // The neckline closes the outline; with control points 14 lower it dips three quarters of
        // that, 10.5 units.
        cairo_curve_to(cr, x + 14, railY - 64, x - 14, railY - 64, x - 30, railY - 50);
        cairo_close_path(cr);
        fillPreserve(cr, c);
        strokeLine(cr, 4, darker(c, 0.4));
        heartPath(cr, x, railY - 140, 34);
        setColor(cr, withAlpha(hex(0xffffff), 0.85));
        cairo_fill(cr);
      }
    }
    // The shelf.
    roundedRect(cr, -60, 520, 760, 24, 8);
    setColor(cr, hex(0xc08a64));
    cairo_fill(cr);
    // The board's top is at 520 + 24 = 544, where the bags start; the shoes' lowest point is 562 -
    // 16 = 546. Bags stand at x 40, 320 and 600 with shoes between them at 180 and 460.
    for (int k = 0; k < 5; ++k) {
      const double x = 40 + k * 140;
      const Rgba c = hex(clothPalette()[static_cast<std::size_t>((k * 5 + 2) % 22)]);
      if (k % 2 == 0) {
        roundedRect(cr, x - 50, 544, 100, 80, 14);
        fillPreserve(cr, c);
        strokeLine(cr, 3, darker(c, 0.4));
        // Angles from 0 to kPi take the upper half, so the handle rises from the bag's top edge at
        // 624.
        cairo_arc(cr, x, 624, 30, 0, kPi);
        strokeLine(cr, 6, darker(c, 0.3));
      } else {
        for (double dx : {-24.0, 24.0}) {
          ellipse(cr, x + dx, 562, 24, 16);
          fillPreserve(cr, c);
          strokeLine(cr, 3, darker(c, 0.4));
          cairo_move_to(cr, x + dx + 14, 556);
          cairo_line_to(cr, x + dx + 20, 600);
          strokeLine(cr, 5, darker(c, 0.35));
        }
      }
    }
    floorBand(cr, b, 200, hex(0xe0a6c8), hex(0xf6cfe2));
    // Painted last, so the sparkles lie over the garments and the floor as well as the wall.
    sparkles(cr, b, 24, withAlpha(hex(0xffffff), 0.9), 23);
  } else {
    throw std::runtime_error("unknown screen theme '" + theme + "'");
  }
}

}  // namespace contentgen
