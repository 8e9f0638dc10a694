#include "character.h"

#include <cmath>

#include "body_paths.h"
#include "figure.h"
#include "items.h"

namespace contentgen {
namespace {

using namespace figure;

// The base suit under every garment, so that a layer hidden by the garment rules never leaves
// the girl bare.
const Rgba kSuit = hex(0xe9ddf5);

void paintSkin(Shape& shape, const Skin& skin) {
  shape.paintSolid(skin.base, 2.5, skin.line);
}

}  // namespace

Skin skinTone(int index) {
  static const std::uint32_t kTones[][3] = {
      {0xf8d5bf, 0xe8b49a, 0xb9785e}, {0xfde3cf, 0xf1c3a8, 0xc38a6d},
      {0xe9b48f, 0xd1926c, 0x9a5f40}, {0xc98a62, 0xad6f4a, 0x7a4a2e},
      {0x9c6644, 0x84523a, 0x573220}, {0xf3c9a8, 0xdfa985, 0xa86f50}};
  const auto& t = kTones[static_cast<std::size_t>(index) % 6];
  return {hex(t[0]), hex(t[1]), hex(t[2])};
}

void drawBody(cairo_t* cr, const Skin& skin) {
  Saved s(cr);
  {
    Shape legs(cr);
    for (bool left : {true, false}) {
      legPath(cr, left, 0);
      legs.add();
      footPath(cr, left, 0);
      legs.add();
    }
    paintSkin(legs, skin);
  }
  // Torso, neck, shoulders and the hanging left arm in one outline, so that the shoulders run
  // smoothly into the arms; the bent right forearm crosses in front of the waist.
  {
    Shape torso(cr);
    torsoPath(cr);
    torso.add();
    cairo_rectangle(cr, kNeckX - kNeckHalf, kNeckBase - 10, kNeckHalf * 2, 200);
    torso.add();
    armPath(cr, true, 0);
    torso.add();
    armPath(cr, false, 0);
    torso.add();
    paintSkin(torso, skin);
  }
  // Shadow under the chin and soft collar bones.
  cairo_move_to(cr, kNeckX - kNeckHalf, 2160);
  cairo_curve_to(cr, kNeckX - 20, 2120, kNeckX + 20, 2120, kNeckX + kNeckHalf, 2160);
  cairo_line_to(cr, kNeckX + kNeckHalf, 2180);
  cairo_line_to(cr, kNeckX - kNeckHalf, 2180);
  cairo_close_path(cr);
  setColor(cr, withAlpha(skin.shade, 0.8));
  cairo_fill(cr);
  for (double sx : {-1.0, 1.0}) {
    cairo_move_to(cr, kNeckX + sx * 22, 2012);
    cairo_curve_to(cr, kNeckX + sx * 50, 2000, kNeckX + sx * 70, 2002, kNeckX + sx * 86, 2008);
  }
  strokeLine(cr, 2.5, withAlpha(skin.line, 0.35));
  for (bool left : {true, false}) {
    toeLine(cr, left);
    strokeLine(cr, 2, withAlpha(skin.line, 0.6));
  }
  // Knee marks.
  for (const Pt& k : {kKneeL, kKneeR}) {
    cairo_arc(cr, k.x, k.y + 6, 16, 3.6, 5.8);
    strokeLine(cr, 2, withAlpha(skin.line, 0.5));
  }
  // The base suit: a plain leotard from the chest to the hips.
  {
    Shape suit(cr);
    cairo_move_to(cr, kChestL + 2, 1900);
    cairo_curve_to(cr, kChestL + 60, 1880, kChestR - 60, 1880, kChestR - 2, 1900);
    cairo_curve_to(cr, kChestR + 4, kChestY, kChestR - 12, kChestY - 120, kWaistR, kWaistY);
    cairo_curve_to(cr, kWaistR + 2, kWaistY - 90, kHipR - 4, kHipY + 90, kHipR, kHipY);
    cairo_curve_to(cr, kHipR - 30, kHipY - 60, kCrotch.x + 50, kCrotch.y - 5, kCrotch.x, kCrotch.y);
    cairo_curve_to(cr, kCrotch.x - 50, kCrotch.y - 5, kHipL + 30, kHipY - 60, kHipL, kHipY);
    cairo_curve_to(cr, kHipL - 4, kHipY + 90, kWaistL - 2, kWaistY - 90, kWaistL, kWaistY);
    cairo_curve_to(cr, kChestL + 12, kChestY - 120, kChestL - 4, kChestY, kChestL + 2, 1900);
    cairo_close_path(cr);
    suit.add();
    suit.paint(Pattern::Plain, kSuit, kSuit, 1, 2);
  }
  {
    // Where the bent forearm lies over the torso it needs its own outline; outside, the arm is
    // part of the body's outline.
    Saved clip(cr);
    torsoPath(cr);
    cairo_clip(cr);
    Shape forearm(cr);
    std::vector<LimbPoint> pts;
    for (double t : {0.5, 0.75, 1.0}) pts.push_back(armAt(false, t));
    limbPath(cr, pts);
    forearm.add();
    paintSkin(forearm, skin);
  }
}

double eyeTop(double x) {
  for (double cx : {kEyeLX, kEyeRX}) {
    const double d = (x - cx) / kEyeRx;
    if (std::abs(d) <= 1) return kEyeY + kEyeRy * std::sqrt(1 - d * d);
  }
  return kEyeY;
}

void eyeHolePath(cairo_t* cr, double cx) {
  // Almond: fuller on top, flatter below.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - kEyeRx, kEyeY);
  cairo_curve_to(cr, cx - kEyeRx * 0.6, kEyeY + kEyeRy * 1.35, cx + kEyeRx * 0.6,
                 kEyeY + kEyeRy * 1.35, cx + kEyeRx, kEyeY);
  cairo_curve_to(cr, cx + kEyeRx * 0.6, kEyeY - kEyeRy * 1.2, cx - kEyeRx * 0.6,
                 kEyeY - kEyeRy * 1.2, cx - kEyeRx, kEyeY);
  cairo_close_path(cr);
}

void drawFace(cairo_t* cr, const Skin& skin) {
  Saved s(cr);
  cairo_push_group(cr);
  // Ears, then the head: a broad forehead narrowing to a soft chin.
  Shape head(cr);
  ellipse(cr, 24, 185, 20, 36);
  head.add();
  ellipse(cr, 320, 185, 20, 36);
  head.add();
  cairo_move_to(cr, 172, 418);
  cairo_curve_to(cr, 262, 418, 318, 360, 318, 250);
  cairo_curve_to(cr, 318, 150, 262, 62, 172, 28);
  cairo_curve_to(cr, 82, 62, 26, 150, 26, 250);
  cairo_curve_to(cr, 26, 360, 82, 418, 172, 418);
  cairo_close_path(cr);
  head.add();
  head.paintSolid(skin.base, 2.5, skin.line);
  // Cheek warmth and the nose.
  for (double x : {92.0, 252.0}) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, 128, 0, x, 128, 40);
    cairo_pattern_add_color_stop_rgba(g, 0, skin.shade.r, skin.shade.g, skin.shade.b, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, skin.shade.r, skin.shade.g, skin.shade.b, 0);
    cairo_set_source(cr, g);
    ellipse(cr, x, 128, 40, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // A small nose: the shadow of one side and the tip.
  cairo_move_to(cr, 178, 152);
  cairo_curve_to(cr, 182, 140, 182, 130, 174, 124);
  strokeLine(cr, 2.5, withAlpha(skin.line, 0.55));
  cairo_move_to(cr, 162, 126);
  cairo_curve_to(cr, 168, 120, 176, 120, 182, 125);
  strokeLine(cr, 2.5, withAlpha(skin.line, 0.45));
  // A smiling mouth line under the lip layer: the corners turn up.
  cairo_move_to(cr, 144, 76);
  cairo_curve_to(cr, 158, 62, 186, 62, 200, 76);
  strokeLine(cr, 3, withAlpha(skin.line, 0.7));
  // Eye holes: the eye whites and irises behind the face show through them.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  eyeHolePath(cr, kEyeLX);
  eyeHolePath(cr, kEyeRX);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (double cx : {kEyeLX, kEyeRX}) {
    eyeHolePath(cr, cx);
    strokeLine(cr, 3, darker(skin.line, 0.3));
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void drawEyeBack(cairo_t* cr) {
  for (double cx : {kEyeLX, kEyeRX}) {
    ellipse(cr, cx, kEyeY + 2, kEyeRx + 6, kEyeRy + 8);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    ellipse(cr, cx, kEyeY + 10, kEyeRx + 6, kEyeRy - 6);
    setColor(cr, hex(0xe8e4f2));
    cairo_fill(cr);
  }
}

void drawHands(cairo_t* cr, const Skin& skin) {
  Shape hands(cr);
  // Left hand hangs down holding the bag's handle.
  limbPath(cr, {{kWristL.x + 2, kWristL.y + 10, kWrist}, {kHandL.x, kHandL.y + 20, 62},
                {kHandL.x - 4, kHandL.y - 30, 50}});
  hands.add();
  ellipse(cr, kHandL.x + 26, kHandL.y + 16, 13, 24);  // thumb
  hands.add();
  // Right hand: a loose fist before the chest, thumb up.
  limbPath(cr, {{kWristR.x + 6, kWristR.y + 4, kWrist}, {kHandR.x + 10, kHandR.y, 64},
                {kHandR.x - 14, kHandR.y - 4, 56}});
  hands.add();
  ellipse(cr, kHandR.x - 4, kHandR.y + 30, 12, 22);
  hands.add();
  hands.paintSolid(skin.base, 2.5, skin.line);
}

void drawFingers(cairo_t* cr, const Skin& skin) {
  // Finger tips closing over what the hands hold: drawn over the bag's handle and the held item.
  Shape fingers(cr);
  for (int k = 0; k < 3; ++k) {
    ellipse(cr, kHandL.x - 22 + k * 8, kHandL.y + 10 - k * 18, 14, 10);
    fingers.add();
  }
  for (int k = 0; k < 3; ++k) {
    ellipse(cr, kHandR.x - 24, kHandR.y + 14 - k * 16, 13, 9);
    fingers.add();
  }
  fingers.paintSolid(skin.base, 2, skin.line);
}

Look startingLook() {
  Look l;
  for (int c = 1; c <= 24; ++c) l.item[static_cast<std::size_t>(c)] = 0;
  l.item[1] = -1;
  l.item[3] = -1;
  l.item[12] = -1;
  return l;
}

void drawCharacter(cairo_t* cr, const Look& look) {
  const Skin skin = skinTone(look.skin);
  auto worn = [&](int c) { return look.item[static_cast<std::size_t>(c)]; };
  auto layer = [&](int c) {
    if (worn(c) >= 0) drawItem(cr, c, worn(c));
  };
  auto inFace = [&](auto&& draw) {
    Saved s(cr);
    cairo_translate(cr, kFaceOrigin.x, kFaceOrigin.y);
    draw();
  };
  drawBody(cr, skin);
  inFace([&] {
    drawEyeBack(cr);
    layer(14);
    drawFace(cr, skin);
    for (int c : {15, 17, 16, 18, 19, 22}) layer(c);
  });
  for (int c : {8, 9, 24, 1, 2, 20, 3, 4, 5}) layer(c);
  drawHands(cr, skin);
  layer(7);
  layer(6);
  drawFingers(cr, skin);
  for (int c : {11, 13, 21, 23, 10}) layer(c);
}

}  // namespace contentgen
