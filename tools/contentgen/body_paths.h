// Outlines of the girl's limbs and torso in body units, shared by the body drawing and by what
// must follow it: trouser legs round the legs, sleeves round the arms, shoes round the feet.
// `grow` widens an outline on every side by that many units. Positions along a limb run from
// t = 0 (hip or shoulder) over 0.5 (knee or elbow) to t = 1 (ankle or wrist).
#pragma once

#include <cairo.h>

#include "canvas.h"
#include "figure.h"

namespace contentgen::figure {

// The centre line and width of a leg or an arm at t.
LimbPoint legAt(bool left, double t);
LimbPoint armAt(bool left, double t);

// A leg from t0 to t1 (t0 = 0 starts above the hip joint, inside the hips).
void legPath(cairo_t* cr, bool left, double grow, double t0 = 0, double t1 = 1);
// An arm from the shoulder cap to t1.
void armPath(cairo_t* cr, bool left, double grow, double t1 = 1);
// A foot seen from the side, from above the ankle to the toes, with its heel; and the short
// line that marks the big toe of a bare foot.
void footPath(cairo_t* cr, bool left, double grow);
void toeLine(cairo_t* cr, bool left);
// The torso from the neck base to the crotch, without the arms.
void torsoPath(cairo_t* cr);

// Points of a foot (ankle and toe centre) and the direction from the ankle to the toe.
struct Foot {
  Pt ankle, toe;
  double dx, dy;  // unit vector ankle -> toe
};
Foot footOf(bool left);
// The foot's own frame: x from the ankle towards the toes in units, y towards the heel side
// (the heel faces away from where the toes point). footPoint gives a point of that frame in
// body units, with u in foot lengths along the foot and v in units across it.
void footFrame(cairo_t* cr, bool left);
double footLength(bool left);
Pt footPoint(bool left, double u, double v);

}  // namespace contentgen::figure
