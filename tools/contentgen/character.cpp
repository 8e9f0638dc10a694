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

// The head in face units: a broad forehead narrowing to a soft chin.
void headOutline(cairo_t* cr) {
  cairo_move_to(cr, 172, 418);
  cairo_curve_to(cr, 262, 418, 318, 360, 318, 250);
  cairo_curve_to(cr, 318, 150, 262, 62, 172, 28);
  cairo_curve_to(cr, 82, 62, 26, 150, 26, 250);
  cairo_curve_to(cr, 26, 360, 82, 418, 172, 418);
  cairo_close_path(cr);
}

// A line stroked in widening passes of low alpha, so that its edges fade: soft light and shade
// on the skin without a hard edge.
void softLine(cairo_t* cr, const std::vector<Pt>& line, double width, const Rgba& c) {
  if (line.size() < 2) return;
  Saved s(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  constexpr int kPasses = 5;
  for (int k = kPasses; k >= 1; --k) {
    cairo_move_to(cr, line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
    cairo_set_line_width(cr, width * k / kPasses);
    setColor(cr, withAlpha(c, c.a / kPasses));
    cairo_stroke(cr);
  }
}

void softSpot(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& c) {
  Saved s(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, ry / rx);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, rx, 0, 2 * 3.14159265358979323846);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Light from the upper left: along a limb, a shadow down its right side and a sheen down its
// left, inside its own outline.
template <typename At, typename Outline>
void shadeLimb(cairo_t* cr, At at, Outline outline, double t0, double t1, const Skin& skin) {
  Saved s(cr);
  outline();
  cairo_clip(cr);
  std::vector<Pt> shadow, sheen;
  double width = 0;
  constexpr int kSteps = 14;
  for (int k = 0; k <= kSteps; ++k) {
    const double t = t0 + (t1 - t0) * k / kSteps;
    const LimbPoint p = at(t), q = at(std::min(1.0, t + 0.02)), o = at(std::max(0.0, t - 0.02));
    double dx = q.x - o.x, dy = q.y - o.y;
    const double len = std::max(1e-6, std::hypot(dx, dy));
    dx /= len;
    dy /= len;
    // The normal pointing to the viewer's right, whichever way the limb runs.
    double nx = dy, ny = -dx;
    if (nx < 0) nx = -nx, ny = -ny;
    shadow.push_back({p.x + nx * p.width * 0.42, p.y + ny * p.width * 0.42});
    sheen.push_back({p.x - nx * p.width * 0.2, p.y - ny * p.width * 0.2});
    width += p.width / (kSteps + 1);
  }
  softLine(cr, shadow, width * 0.55, withAlpha(skin.shade, 0.75));
  softLine(cr, sheen, width * 0.22, withAlpha(lighter(skin.base, 0.6), 0.55));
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
  // A soft shadow on the floor under her feet, where the heels meet the ground.
  softSpot(cr, (kAnkleL.x + kAnkleR.x) / 2 + 10, 262, 150, 22, hex(0x3a2030, 0.22));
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
  for (bool left : {true, false}) {
    shadeLimb(cr, [&](double t) { return legAt(left, t); }, [&] { legPath(cr, left, 0); }, 0.02, 0.98,
              skin);
    // The kneecap catches the light; the hollow below it is in shade.
    const LimbPoint k = legAt(left, 0.5);
    softSpot(cr, k.x - 8, k.y + 14, 22, 16, withAlpha(lighter(skin.base, 0.55), 0.5));
    softSpot(cr, k.x + 6, k.y - 22, 26, 12, withAlpha(skin.shade, 0.35));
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
  for (bool left : {true, false})
    shadeLimb(cr, [&](double t) { return armAt(left, t); }, [&] { armPath(cr, left, 0); }, 0.08, 1.0,
              skin);
  {
    // The neck rounds into shade on its right and under the jaw; the shoulders catch the light.
    Saved clip(cr);
    torsoPath(cr);
    cairo_rectangle(cr, kNeckX - kNeckHalf, kNeckBase - 10, kNeckHalf * 2, 200);
    cairo_clip(cr);
    softLine(cr, {{kNeckX + kNeckHalf - 8, 2180}, {kNeckX + kNeckHalf - 10, 2040}}, 26,
             withAlpha(skin.shade, 0.7));
    softSpot(cr, kShoulderL.x + 50, kShoulderL.y - 18, 46, 20, withAlpha(lighter(skin.base, 0.6), 0.45));
    softSpot(cr, kShoulderR.x - 50, kShoulderR.y - 18, 46, 20, withAlpha(lighter(skin.base, 0.5), 0.3));
    softSpot(cr, kNeckX, 1930, 120, 40, withAlpha(skin.shade, 0.25));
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
    shadeLimb(cr, [&](double t) { return armAt(false, t); }, [&] { limbPath(cr, pts); }, 0.5, 1.0, skin);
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
  headOutline(cr);
  head.add();
  head.paintSolid(skin.base, 2.5, skin.line);
  {
    // Soft modelling inside the head: light on the forehead, the nose's bridge and the chin,
    // shade down the face's right side and along the jaw, warm rosy cheeks.
    Saved clip(cr);
    headOutline(cr);
    cairo_clip(cr);
    softLine(cr, {{300, 330}, {314, 250}, {300, 160}, {252, 84}, {190, 40}}, 56,
             withAlpha(skin.shade, 0.55));
    softLine(cr, {{40, 260}, {52, 170}, {96, 96}}, 30, withAlpha(skin.shade, 0.3));
    softSpot(cr, 160, 330, 92, 52, withAlpha(lighter(skin.base, 0.6), 0.55));
    softSpot(cr, 166, 44, 30, 12, withAlpha(lighter(skin.base, 0.5), 0.5));
    const Rgba rose = mix(skin.shade, hex(0xff7f9a), 0.45);
    for (double x : {90.0, 254.0}) softSpot(cr, x, 122, 48, 32, withAlpha(rose, 0.55));
    // Shade under the brows into the eye sockets.
    for (double cx : {kEyeLX, kEyeRX}) softSpot(cr, cx, kEyeY + 24, 46, 14, withAlpha(skin.shade, 0.4));
  }
  // A small nose: the shadow of its right side, the light on its bridge and tip, the nostrils.
  softLine(cr, {{184, 196}, {186, 160}, {182, 134}}, 12, withAlpha(skin.shade, 0.8));
  softLine(cr, {{166, 190}, {166, 150}}, 8, withAlpha(lighter(skin.base, 0.6), 0.7));
  softSpot(cr, 170, 130, 9, 6, withAlpha(lighter(skin.base, 0.7), 0.8));
  cairo_move_to(cr, 160, 124);
  cairo_curve_to(cr, 166, 118, 176, 118, 184, 124);
  strokeLine(cr, 2.5, withAlpha(skin.line, 0.45));
  // A smiling mouth line under the lip layer: the corners turn up; a soft shade under the lip.
  softSpot(cr, 172, 46, 26, 8, withAlpha(skin.shade, 0.45));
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
    {
      // The upper lid's shadow over the eye white and the iris, and a bright catch-light.
      Saved clip(cr);
      eyeHolePath(cr, cx);
      cairo_clip(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, kEyeY + kEyeRy * 1.1, 0, kEyeY);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.25, 0.12, 0.15, 0.5);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.12, 0.15, 0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      softSpot(cr, cx - 9, kEyeY + 6, 7, 7, hex(0xffffff, 0.85));
    }
    eyeHolePath(cr, cx);
    strokeLine(cr, 3, darker(skin.line, 0.3));
    // The lid's crease above the eye.
    cairo_move_to(cr, cx - kEyeRx * 0.8, kEyeY + kEyeRy + 6);
    cairo_curve_to(cr, cx - kEyeRx * 0.3, kEyeY + kEyeRy * 1.75, cx + kEyeRx * 0.4,
                   kEyeY + kEyeRy * 1.75, cx + kEyeRx * 0.9, kEyeY + kEyeRy + 8);
    strokeLine(cr, 2, withAlpha(skin.line, 0.4));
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
