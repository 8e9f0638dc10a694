/*
 * Turns the figure's joint constants into cairo outlines for legs, arms, feet and torso. For a
 * limb, a centre line through three joints is paired with a table of widths, sampled at the
 * table's own keys and handed to limbPath, which builds the outline. The foot functions share one
 * frame laid from ankle to toe, so that outline, toe line and computed points agree. The path
 * functions add to the current path and leave filling or stroking to the caller.
 */
#include "body_paths.h"

#include <cmath>
#include <vector>

namespace contentgen::figure {
namespace {

// Within a table t must rise strictly, because widthAt divides by the gap between neighbours. The
// width is the full width, which limbPath halves.
struct Key {
  double t, width;
};

// Width profiles along the limbs: a full thigh narrowing to the knee, a calf below it and a
// slim ankle; a rounded shoulder cap, the elbow and a slim wrist.
constexpr Key kLegKeys[] = {{0, kThigh}, {0.22, 110}, {0.5, kKnee}, {0.62, 88}, {0.82, 66}, {1, kAnkle}};
constexpr Key kArmKeys[] = {{0, kUpperArm + 14}, {0.22, kUpperArm}, {0.5, kForearm + 8}, {0.75, kForearm},
                            {1, kWrist}};

template <std::size_t N>
double widthAt(const Key (&keys)[N], double t) {
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (t <= keys[i + 1].t) {
      const double u = (t - keys[i].t) / (keys[i + 1].t - keys[i].t);
      return keys[i].width + (keys[i + 1].width - keys[i].width) * u;
    }
  }
  return keys[N - 1].width;
}

// The middle joint sits at t = 0.5 whatever the two bones' lengths, so equal steps of t are not
// equal distances above and below it.
Pt along(Pt a, Pt b, Pt c, double t) {
  if (t <= 0.5) {
    const double u = t / 0.5;
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
  }
  const double u = (t - 0.5) / 0.5;
  return {b.x + (c.x - b.x) * u, b.y + (c.y - b.y) * u};
}

// Key positions between t0 and t1, both ends included.
template <std::size_t N>
std::vector<double> stops(const Key (&keys)[N], double t0, double t1) {
  std::vector<double> ts = {t0};
  // A key within 0.02 of either end is left out, so that the spline in limbPath gets no two nearly
  // coincident points. An arm cut at 0.76 is sampled at 0, 0.22, 0.5 and 0.76.
  for (const Key& k : keys)
    if (k.t > t0 + 0.02 && k.t < t1 - 0.02) ts.push_back(k.t);
  ts.push_back(t1);
  return ts;
}

// The arm starts 30 units inwards and 46 below the shoulder corner, so its round cap overlaps the
// torso.
Pt shoulderOf(bool left) {
  return left ? Pt{kShoulderL.x + 30, kShoulderL.y - 46} : Pt{kShoulderR.x - 30, kShoulderR.y - 46};
}

}  // namespace

LimbPoint legAt(bool left, double t) {
  const Pt p = along(left ? kHipJointL : kHipJointR, left ? kKneeL : kKneeR, left ? kAnkleL : kAnkleR, t);
  return {p.x, p.y, widthAt(kLegKeys, t)};
}

LimbPoint armAt(bool left, double t) {
  const Pt p = along(shoulderOf(left), left ? kElbowL : kElbowR, left ? kWristL : kWristR, t);
  return {p.x, p.y, widthAt(kArmKeys, t)};
}

void legPath(cairo_t* cr, bool left, double grow, double t0, double t1) {
  std::vector<LimbPoint> pts;
  if (t0 <= 0) {
    const Pt hip = left ? kHipJointL : kHipJointR;
    // This extra point must come first, since limbPath joins the points in the order given.
    pts.push_back({hip.x, hip.y + 40, kThigh + 6 + 2 * grow});
  }
  for (double t : stops(kLegKeys, t0, t1)) {
    LimbPoint p = legAt(left, t);
    // Both sides grow, hence twice the amount on the full width.
    p.width += 2 * grow;
    pts.push_back(p);
  }
  limbPath(cr, pts);
}

void armPath(cairo_t* cr, bool left, double grow, double t1) {
  std::vector<LimbPoint> pts;
  for (double t : stops(kArmKeys, 0, t1)) {
    LimbPoint p = armAt(left, t);
    p.width += 2 * grow;
    pts.push_back(p);
  }
  limbPath(cr, pts);
}

// Ankle and toe must not coincide, because the direction is divided by their distance.
Foot footOf(bool left) {
  const Pt a = left ? kAnkleL : kAnkleR, t = left ? kToeL : kToeR;
  const double len = std::hypot(t.x - a.x, t.y - a.y);
  return {a, t, (t.x - a.x) / len, (t.y - a.y) / len};
}

// Changes the transform and leaves it changed, so callers wrap it in Saved. The flip for the right
// foot comes last, so that it mirrors across the foot's own axis.
void footFrame(cairo_t* cr, bool left) {
  const Foot f = footOf(left);
  cairo_translate(cr, f.ankle.x, f.ankle.y);
  cairo_rotate(cr, std::atan2(f.dy, f.dx));
  if (!left) cairo_scale(cr, 1, -1);
}

double footLength(bool left) {
  const Foot f = footOf(left);
  return std::hypot(f.toe.x - f.ankle.x, f.toe.y - f.ankle.y);
}

// Does footFrame's mapping by arithmetic, with `side` standing for its flip; the two must change
// together. With the ankle at (100, 100), a toe 50 straight below, u = 1 and v = 10, the left foot
// gives (110, 50) and the right (90, 50).
Pt footPoint(bool left, double u, double v) {
  const Foot f = footOf(left);
  const double len = footLength(left), side = left ? 1 : -1;
  return {f.ankle.x + f.dx * u * len - f.dy * v * side, f.ankle.y + f.dy * u * len + f.dx * v * side};
}

void footPath(cairo_t* cr, bool left, double grow) {
  // g is subtracted on the instep side and added on the sole side, which pushes both outwards. The
  // cut behind the ankle stays at x = -40 and merely gets wider.
  const double len = footLength(left), g = grow;
  Saved s(cr);
  footFrame(cr, left);
  // A foot seen from the side, pointing down: the instep, the toes, the ball and the arch of
  // the sole, and the heel behind the ankle.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -40, -kAnkle / 2 - g);
  cairo_curve_to(cr, len * 0.3, -kAnkle / 2 - 4 - g, len * 0.7, -30 - g, len * 0.95, -22 - g);
  cairo_curve_to(cr, len * 1.08 + g, -18 - g, len * 1.16 + g, 4, len * 1.02 + g, 14 + g);
  cairo_curve_to(cr, len * 0.85, 22 + g, len * 0.6, 18 + g, len * 0.38, 24 + g);
  cairo_curve_to(cr, len * 0.2, 30 + g, len * 0.08, 44 + g, -len * 0.08 - g, 40 + g);
  cairo_curve_to(cr, -len * 0.2 - g, 36 + g, -len * 0.2 - g, 26 + g, -40, kAnkle / 2 + g);
  cairo_close_path(cr);
}

void toeLine(cairo_t* cr, bool left) {
  const double len = footLength(left);
  Saved s(cr);
  footFrame(cr, left);
  cairo_move_to(cr, len * 0.9, -6);
  cairo_curve_to(cr, len * 0.95, -2, len * 0.97, 4, len * 0.95, 10);
}

// The right side repeats the left one with x offsets negated and control points in reverse order,
// so a change to one side has to be made on the other too. Closing the path draws the straight
// edge across the neck.
void torsoPath(cairo_t* cr) {
  // Neck base, the sloping line of the shoulders, down the sides past chest, waist and hips.
  cairo_move_to(cr, kNeckX - kNeckHalf, kNeckBase + 40);
  cairo_curve_to(cr, kNeckX - kNeckHalf - 8, kNeckBase - 6, kShoulderL.x + 60, kShoulderL.y + 20, kShoulderL.x + 14,
                 kShoulderL.y);
  cairo_curve_to(cr, kShoulderL.x - 6, kShoulderL.y - 14, kChestL - 8, kChestY + 90, kChestL, kChestY);
  cairo_curve_to(cr, kChestL + 10, kChestY - 120, kWaistL - 6, kWaistY + 80, kWaistL, kWaistY);
  cairo_curve_to(cr, kWaistL + 2, kWaistY - 90, kHipL - 4, kHipY + 90, kHipL, kHipY);
  cairo_curve_to(cr, kHipL + 4, kHipY - 60, kCrotch.x - 60, kCrotch.y - 10, kCrotch.x, kCrotch.y);
  cairo_curve_to(cr, kCrotch.x + 60, kCrotch.y - 10, kHipR - 4, kHipY - 60, kHipR, kHipY);
  cairo_curve_to(cr, kHipR + 4, kHipY + 90, kWaistR - 2, kWaistY - 90, kWaistR, kWaistY);
  cairo_curve_to(cr, kWaistR + 6, kWaistY + 80, kChestR - 10, kChestY - 120, kChestR, kChestY);
  cairo_curve_to(cr, kChestR + 8, kChestY + 90, kShoulderR.x + 6, kShoulderR.y - 14, kShoulderR.x - 14,
                 kShoulderR.y);
  cairo_curve_to(cr, kShoulderR.x - 60, kShoulderR.y + 20, kNeckX + kNeckHalf + 8, kNeckBase - 6,
                 kNeckX + kNeckHalf, kNeckBase + 40);
  cairo_close_path(cr);
}

}  // namespace contentgen::figure
