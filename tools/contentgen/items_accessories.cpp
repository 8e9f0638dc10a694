// Bags, held things, bracelets, necklaces, scarves, chokers, earrings, hats and hair pieces, in
// body units, placed on the figure's hands, wrist, neck, ears and head.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "cloth.h"
#include "figure.h"
#include "items.h"

namespace contentgen {
namespace {

using namespace figure;


// A cut stone as a four-point kite: r is half its height, the widest points lie 0.2 r above the
// middle, and the full width is 1.6 r. The white spot goes up and to the left, where the light
// comes from.
void gem(cairo_t* cr, double x, double y, double r, const Rgba& c) {
  cairo_move_to(cr, x, y + r);
  cairo_line_to(cr, x + r * 0.8, y + r * 0.2);
  cairo_line_to(cr, x, y - r);
  cairo_line_to(cr, x - r * 0.8, y + r * 0.2);
  cairo_close_path(cr);
  fillPreserve(cr, c);
  // The outline grows with the stone but never gets thinner than 1.5, so a small stone keeps its
  // edge: r = 8 would give 1.2 and is raised to 1.5, while r = 30 gives 4.5.
  strokeLine(cr, std::max(1.5, r * 0.15), darker(c, 0.5));
  ellipse(cr, x - r * 0.25, y + r * 0.35, r * 0.18, r * 0.18);
  setColor(cr, withAlpha(hex(0xffffff), 0.85));
  cairo_fill(cr);
}

// A shaded ball: the radial gradient starts from a small circle shifted 0.3 r up and to the left
// and ends on the bead's own edge, which puts the highlight on the lit side. The small circle
// stays inside the large one, so the gradient covers the whole disc.
void bead(cairo_t* cr, double x, double y, double r, const Rgba& c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y + r * 0.3, r * 0.1, x, y, r);
  const Rgba hi = lighter(c, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 1);
  ellipse(cr, x, y, r, r);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so the local one can be dropped
  // here; leaving it out would leak one pattern for each bead drawn.
  cairo_pattern_destroy(g);
  strokeLine(cr, std::max(1.0, r * 0.12), darker(c, 0.45));
}

}  // namespace

namespace {

// Bags by outline, each drawn `g` units inside its edge for the stitches round it.
enum BagKind { Handbag, Tote, Bucket, HeartBag, Satchel, BoxBag, ShoppingBag, Pouch, Clutch, Crescent, Barrel, kBagKinds };

// Only lays the path; the caller fills or strokes it. drawBag calls it twice, with g = 0 for the
// body and g = 11 for the stitch line. `top` places only the handbag, the shopping bag and the
// pouch; the other cuts have fixed heights that fit the top of 1110 drawBag uses, so changing that
// value alone would tear handles and bodies apart.
void bagOutline(cairo_t* cr, BagKind kind, double cx, double top, double g) {
  switch (kind) {
    case Handbag:
    case ShoppingBag: {
      // w and b are half the width at the top and at the bottom, so the sides flare downwards. For
      // the handbag at cx = 270, top = 1110 and g = 11, the upper left corner is (186, 1099) and
      // the lower left one (163.2, 911).
      const double w = kind == Handbag ? 95 : 105, b = kind == Handbag ? 120 : 115, low = kind == Handbag ? 900 : 880;
      cairo_move_to(cr, cx - w + g, top - g);
      cairo_line_to(cr, cx + w - g, top - g);
      cairo_line_to(cr, cx + b - g * 1.2, low + g);
      cairo_line_to(cr, cx - b + g * 1.2, low + g);
      cairo_close_path(cr);
      break;
    }
    case Tote: roundedRect(cr, cx - 110 + g, 870 + g, 220 - 2 * g, 250 - 2 * g, 16); break;
    case Bucket: ellipse(cr, cx, 1000, 115 - g, 110 - g); break;
    // The heart is inset by shrinking instead of moving its edges: g = 11 takes the size from 220
    // to 193.6 and lifts the centre by 2.2.
    case HeartBag: heartPath(cr, cx, 1010 + g * 0.2, 220 - 2.4 * g); break;
    case Satchel: roundedRect(cr, cx - 120 + g, 880 + g, 240 - 2 * g, 220 - 2 * g, 28 - g / 2); break;
    case BoxBag: roundedRect(cr, cx - 90 + g, 900 + g, 180 - 2 * g, 200 - 2 * g, 10); break;
    case Pouch:
      cairo_move_to(cr, cx - 60 + g * 0.5, top - g);
      cairo_curve_to(cr, cx - 150 + g, 1020, cx - 150 + g, 880 + g, cx, 880 + g);
      cairo_curve_to(cr, cx + 150 - g, 880 + g, cx + 150 - g, 1020, cx + 60 - g * 0.5, top - g);
      cairo_close_path(cr);
      break;
    case Clutch: roundedRect(cr, cx - 118 + g, 960 + g, 236 - 2 * g, 130 - 2 * g, 14); break;
    case Crescent:
      // A half moon: a deep rounded belly under a gently dipping top edge.
      cairo_move_to(cr, cx - 118 + g, 1080 - g * 0.4);
      cairo_curve_to(cr, cx - 116 + g, 920 + g, cx - 60, 870 + g, cx, 870 + g);
      cairo_curve_to(cr, cx + 60, 870 + g, cx + 116 - g, 920 + g, cx + 118 - g, 1080 - g * 0.4);
      cairo_curve_to(cr, cx + 60, 1040 - g, cx - 60, 1040 - g, cx - 118 + g, 1080 - g * 0.4);
      cairo_close_path(cr);
      break;
    // The radius is half the height, which makes the ends full half circles. It shrinks by g while
    // the height shrinks by 2 g, so the stitch line keeps round ends too: at g = 11 the radius is
    // 59 and the height 118.
    default: roundedRect(cr, cx - 116 + g, 925 + g, 232 - 2 * g, 140 - 2 * g, 70 - g); break;  // barrel
  }
}


// Paints `group` (drawn in the current user units) with what lies left of `from` drawn in
// closer, more so the further out, so that its leftmost point lands on `limit`: a wide brim
// seen turning away on the girl's right side. Painted as it is when it already fits.
void paintPulledIn(cairo_t* cr, cairo_pattern_t* group, double from, double leftmost, double limit, double y0,
                   double y1) {
  // D is how far the drawing reaches left of `from`, A how much room there is. D <= A means it
  // already fits; past this test D - A is positive, so c below is above zero and may be divided
  // by.
  const double D = from - leftmost, A = from - limit;
  if (D <= A) {
    cairo_set_source(cr, group);
    cairo_paint(cr);
    return;
  }
  // g(d) = d - c d^2 maps the distance d left of `from` to where it is drawn: g(D) = A, and
  // its slope stays above zero while D < 2 A.
  const double c = (D - A) / (D * D);
  // The slope at the far end is 2 A / D - 1, so this test refuses a reach of more than about 1.9
  // times the room, a little before the mapping would fold back on itself. With A = 250 and D =
  // 300 the slope is 0.67, well clear of the limit.
  if (1 - 2 * c * D <= 0.05) throw std::runtime_error("a hat too wide to draw in");
  {
    // The part right of `from` is painted unchanged. The clip has a block of its own so that it is
    // lifted before the strips are painted; they lie left of `from` and would otherwise be cut
    // away. The width of 4000 only has to reach past the picture.
    Saved right(cr);
    cairo_rectangle(cr, from, y0, 4000, y1 - y0);
    cairo_clip(cr);
    cairo_set_source(cr, group);
    cairo_paint(cr);
  }
  // For each place x on the output this finds the place in the group that belongs there, by
  // solving e = d - c d^2 for its smaller root. With A = 250 and D = 300, c is 1/1800, and e = 200
  // gives d = 229.2: what was drawn 229 units out appears 200 units out, squeezed to 0.745 of its
  // width.
  paintInStrips(cr, group, false, limit - 2, from, y0, y1, [&](double x) {
    const double e = from - x;
    // From A outwards the answer is held at D. The strips start 2 units beyond `limit`, and
    // further out the value under the root could fall below zero.
    const double d = e >= A ? D : (1 - std::sqrt(1 - 4 * c * e)) / (2 * c);
    return Strip{from - d, x, 1 - 2 * c * d};
  });
}

}  // namespace

// Works from back to front: handle, body with its print and fabric, stitches, then the details of
// the cut and the clasp. The first switch draws the handle, the second the details; a new BagKind
// needs a look at both, at bagOutline and at the leather test, since the handle switch and
// bagOutline treat an unlisted kind as a barrel.
void drawBag(cairo_t* cr, int item) {
  ItemLook l = lookFor(6, item, kBagKinds, clothPalette());
  if (item == 0) l.main = hex(0xd9a066), l.second = hex(0xfff1d6);
  const BagKind kind = static_cast<BagKind>(l.style);
  // Every bag is laid out round a handle held at (226, 1205) and moved to where the left hand
  // is, a little smaller, so that it hangs between kLeftLimit and the right edge of its image.
  constexpr Pt kHeld{226, 1205};
  Saved frame(cr);
  // Read from the last call to the first: the held point goes to the origin, the bag is scaled
  // there, and the result is moved to the hand. So (226, 1205) lands exactly on kHandL whatever
  // the scale, and the bag's middle at x = 270 ends up 44 * 0.84, about 37 units, to the right of
  // it.
  cairo_translate(cr, kHandL.x, kHandL.y);
  cairo_scale(cr, 0.84, 0.84);
  cairo_translate(cr, -kHeld.x, -kHeld.y);
  const double cx = 270, top = 1110;
  const Rgba strap = darker(l.main, 0.35);
  // Handles first so that the bag covers their ends; the hand holds them.
  auto handle = [&](double x0, double x1, double from, double topY, double w) {
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, x0, from);
      cairo_curve_to(cr, x0, topY, kHeld.x - 20, topY + 40, kHeld.x, topY + 40);
      cairo_curve_to(cr, kHeld.x + 30, topY + 40, x1, topY, x1, from);
      strokeLine(cr, pass == 0 ? w : w * 0.3, pass == 0 ? strap : lighter(strap, 0.35));
    }
  };
  switch (kind) {
    case Handbag: handle(cx - 70, cx + 70, top - 4, 1190, 12); break;
    case Tote: handle(cx - 60, cx + 60, top - 4, 1180, 14); break;
    case Bucket: handle(cx - 80, cx + 80, top - 4, 1190, 10); break;
    case HeartBag: handle(cx - 70, cx + 70, top - 4, 1190, 6); break;
    case Satchel: handle(cx - 50, cx + 50, top - 4, 1170, 12); break;
    case BoxBag: handle(cx - 40, cx + 40, top - 4, 1160, 14); break;
    case ShoppingBag: handle(cx - 55, cx + 55, top - 4, 1185, 6); break;
    case Pouch: handle(cx - 30, cx + 30, top - 4, 1170, 8); break;
    case Clutch: handle(cx - 106, cx - 60, 1080, 1170, 6); break;  // a wrist strap from one corner
    case Crescent: handle(cx - 110, cx + 110, 1070, 1150, 16); break;
    default: handle(cx - 50, cx + 50, 1060, 1175, 14); break;
  }
  Shape body(cr);
  bagOutline(cr, kind, cx, top, 0);
  body.add();
  const bool leather = kind != Tote && kind != ShoppingBag && kind != Pouch && kind != Barrel;
  // Leather stays plain except for one item in three: item 4 is a satchel and 4 % 3 is 1, so it
  // gets its print, whereas item 15, also a satchel, stays plain. The cloth cuts take the look's
  // pattern whatever their number.
  const Pattern print = leather && item % 3 != 1 ? Pattern::Plain : l.pattern;
  body.paint(print, l.main, l.second, 0.8);
  finishCloth(body, leather ? Fabric::Leather : (kind == Pouch ? Fabric::Satin : Fabric::Cotton), l.main, 0.5);
  if (leather) {
    // A glossy streak down the lit side.
    body.overlay([&] { sheen(cr, {{cx - 80, 1090, 14}, {cx - 92, 1000, 24}, {cx - 84, 910, 12}}, 0.35); });
  }
  // Light thread on leather, dark thread on cloth, so that the stitches stand out against either.
  // The shopping bag is the one cut without a seam.
  const Rgba thread = leather ? lighter(l.main, 0.55) : darker(l.main, 0.3);
  if (kind != ShoppingBag) {
    bagOutline(cr, kind, cx, top, 11);
    stitches(cr, thread, 2.5, 8);
  }
  // Cases that return bring a closing of their own or need none; those that break go on to the
  // clasp below. That leaves the clasp to the satchel and to the five cuts that fall to the
  // default: handbag, tote, bucket, heart and box.
  switch (kind) {
    case Satchel:
      cairo_move_to(cr, cx - 120, 1080);
      cairo_line_to(cr, cx + 120, 1080);
      cairo_line_to(cr, cx + 100, 990);
      cairo_curve_to(cr, cx + 40, 960, cx - 40, 960, cx - 100, 990);
      cairo_close_path(cr);
      fillPreserve(cr, darker(l.main, 0.15));
      strokeLine(cr, 3, darker(l.main, 0.5));
      // The same flap again, drawn a little smaller as the seam inside its edge. When the flap's
      // outline changes, these points have to follow.
      cairo_move_to(cr, cx - 108, 1068);
      cairo_line_to(cr, cx + 108, 1068);
      cairo_line_to(cr, cx + 90, 998);
      cairo_curve_to(cr, cx + 36, 972, cx - 36, 972, cx - 90, 998);
      cairo_close_path(cr);
      stitches(cr, thread, 2, 7);
      break;
    case ShoppingBag:
      // A folded top edge and a heart on the front.
      cairo_rectangle(cr, cx - 105, top - 30, 210, 30);
      fillPreserve(cr, darker(l.main, 0.12));
      strokeLine(cr, 2.5, darker(l.main, 0.5));
      // The two side creases start just below the folded edge at 1080 and lean outwards by 6
      // units, following sides that widen towards the bottom.
      for (double x : {cx - 60, cx + 60}) fold(cr, l.main, x, top - 34, x + (x < cx ? -6 : 6), 884, 26, 0.8);
      heartPath(cr, cx, 990, 70);
      fillPreserve(cr, l.second);
      strokeLine(cr, 2.5, darker(l.second, 0.5));
      return;
    case Pouch:
      // The gathered neck, its cord and the folds the cord pulls into the cloth.
      body.overlay([&] {
        // Five folds spread from the cord: they start 22 units apart at the neck and end 52 apart,
        // so the outer ones run from 44 to 104 units off the middle.
        for (int k = -2; k <= 2; ++k) fold(cr, l.main, cx + k * 22, top - 24, cx + k * 52, 930, 22, 0.9, k * 6);
      });
      cairo_move_to(cr, cx - 62, top - 18);
      cairo_curve_to(cr, cx - 20, top - 30, cx + 20, top - 30, cx + 62, top - 18);
      strokeLine(cr, 6, l.second);
      for (double x : {-14.0, 14.0}) {
        cairo_move_to(cr, cx + x, top - 24);
        cairo_line_to(cr, cx + x * 2.4, top - 80);
      }
      strokeLine(cr, 5, l.second);
      return;
    case Clutch:
      // The envelope flap and its snap.
      cairo_move_to(cr, cx - 116, 1086);
      cairo_line_to(cr, cx, 1000);
      cairo_line_to(cr, cx + 116, 1086);
      cairo_close_path(cr);
      fillPreserve(cr, darker(l.main, 0.12));
      strokeLine(cr, 2.5, darker(l.main, 0.5));
      // The snap has radius 11 around y = 1010 and so covers the flap's point at y = 1000.
      bead(cr, cx, 1010, 11, hex(0xf5c542));
      return;
    case Crescent:
      cairo_move_to(cr, cx - 104, 1062);
      cairo_curve_to(cr, cx - 50, 1030, cx + 50, 1030, cx + 104, 1062);
      stitches(cr, darker(l.main, 0.45), 4, 10);
      bead(cr, cx, 1046, 9, hex(0xf5c542));
      return;
    case Barrel:
      // Round leather ends, the zip along the top and a band round the middle.
      for (double s : {-1.0, 1.0}) {
        // The end caps reach 86 + 26 = 112 units from the middle, just inside the body's 116.
        // Their inner edges are at 60, so the zip drawn afterwards, from -62 to 62, runs from cap
        // to cap without a gap.
        ellipse(cr, cx + s * 86, 995, 26, 62);
        fillPreserve(cr, darker(l.second, 0.25));
        strokeLine(cr, 2.5, darker(l.second, 0.6));
      }
      cairo_move_to(cr, cx - 62, 1050);
      cairo_line_to(cr, cx + 62, 1050);
      strokeLine(cr, 6, darker(l.main, 0.45));
      bead(cr, cx + 64, 1050, 8, hex(0xd7dde4));
      return;
    default:
      break;
  }
  // Clasp.
  roundedRect(cr, cx - 16, (kind == Satchel ? 965 : 1060), 32, 24, 6);
  // y points up, so the gradient begins at the clasp's upper edge with the light colour. The
  // satchel's clasp sits lower, from 965 to 989, because it has to straddle the lower edge of the
  // flap, whose curve comes down to about 967.
  fillGradient(cr, 0, kind == Satchel ? 989 : 1084, 0, kind == Satchel ? 965 : 1060, hex(0xfff0a8), hex(0xd9a020));
  strokeLine(cr, 2, hex(0xa87912));
}

// Objects are placed straight around the grip in figure units, with no transform as the bags have.
// Style 6 has no case and falls to the default, the hand mirror; the other styles from 0 to 11 are
// listed. Item 0 has style 0 and so holds the phone.
void drawHandheld(cairo_t* cr, int item) {
  const ItemLook l = lookFor(7, item, 12, clothPalette());
  const double gx = 646, gy = 1556;  // the grip in the right hand
  switch (l.style) {
    case 0: {  // phone
      roundedRect(cr, gx - 38, gy - 50, 76, 150, 14);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.5));
      roundedRect(cr, gx - 30, gy - 36, 60, 120, 6);
      fillGradient(cr, 0, gy + 84, 0, gy - 36, hex(0x9be7ff), hex(0x5b6cff));
      // fillGradient leaves its path in place, as the bag's clasp relies on. Without this line the
      // screen's outline would still be in the path and turn white together with the heart.
      cairo_new_path(cr);
      heartPath(cr, gx, gy + 30, 30);
      setColor(cr, hex(0xffffff));
      cairo_fill(cr);
      break;
    }
    case 1: {  // bouquet
      for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, gx + k * 3, gy - 110);
        cairo_line_to(cr, gx + k * 16, gy + 60);
      }
      strokeLine(cr, 5, hex(0x4c9a2a));
      for (int k = 0; k < 7; ++k) {
        // Seven blooms on an arc from 27 to 153 degrees in steps of 21, so they spread evenly
        // about the vertical: k = 3 is at 90 degrees, straight above the grip at gy + 116.
        const double a = kPi * (0.15 + 0.7 * k / 6.0);
        const double fx = gx + std::cos(a) * 66, fy = gy + 50 + std::sin(a) * 66;
        const Rgba c = (k % 2) ? l.main : l.second;
        // The five petals go into one path and are filled once, so the overlaps show no seams. The
        // yellow middle comes afterwards and covers the place where they meet.
        for (int p = 0; p < 5; ++p) {
          const double b = p * 2 * kPi / 5;
          ellipse(cr, fx + std::cos(b) * 14, fy + std::sin(b) * 14, 13, 13);
        }
        setColor(cr, c);
        cairo_fill(cr);
        ellipse(cr, fx, fy, 8, 8);
        setColor(cr, hex(0xffe066));
        cairo_fill(cr);
      }
      // The paper goes on last: it hides the stems from gy - 20 downwards and makes them look tied
      // together inside it.
      cairo_move_to(cr, gx - 40, gy - 20);
      cairo_line_to(cr, gx + 40, gy - 20);
      cairo_line_to(cr, gx + 14, gy - 120);
      cairo_line_to(cr, gx - 14, gy - 120);
      cairo_close_path(cr);
      fillPreserve(cr, withAlpha(hex(0xffffff), 0.9));
      strokeLine(cr, 2, hex(0xbbbbcc));
      break;
    }
    case 2: {  // ice cream
      cairo_move_to(cr, gx - 40, gy + 60);
      cairo_line_to(cr, gx + 40, gy + 60);
      cairo_line_to(cr, gx, gy - 90);
      cairo_close_path(cr);
      fillPreserve(cr, hex(0xe3a857));
      strokeLine(cr, 2.5, hex(0x9a6a2a));
      // The scoops come after the cone, the lower one covering the cone's rim and the upper one
      // resting on the lower, so this order is what stacks them.
      ellipse(cr, gx, gy + 84, 48, 40);
      fillPreserve(cr, l.main);
      strokeLine(cr, 2.5, darker(l.main, 0.4));
      ellipse(cr, gx - 6, gy + 114, 30, 26);
      fillPreserve(cr, l.second);
      strokeLine(cr, 2.5, darker(l.second, 0.4));
      break;
    }
    case 3: {  // drink with a straw
      // The straw is laid before the cup, whose front then hides its lower end; it shows only
      // above the rim at gy + 80.
      cairo_move_to(cr, gx + 8, gy + 70);
      cairo_line_to(cr, gx + 30, gy + 140);
      strokeLine(cr, 8, l.second);
      cairo_move_to(cr, gx - 44, gy + 80);
      cairo_line_to(cr, gx + 44, gy + 80);
      cairo_line_to(cr, gx + 32, gy - 70);
      cairo_line_to(cr, gx - 32, gy - 70);
      cairo_close_path(cr);
      fillPreserve(cr, withAlpha(hex(0xffffff), 0.95));
      strokeLine(cr, 3, hex(0x9999aa));
      // The drink is filled to gy + 40, which leaves 40 units of empty cup under the rim. Its
      // sides are set to follow the taper of the cup: at that height the cup is 40.8 units wide to
      // each side and the drink 40.
      cairo_move_to(cr, gx - 40, gy + 40);
      cairo_line_to(cr, gx + 40, gy + 40);
      cairo_line_to(cr, gx + 32, gy - 66);
      cairo_line_to(cr, gx - 32, gy - 66);
      cairo_close_path(cr);
      setColor(cr, l.main);
      cairo_fill(cr);
      break;
    }
    case 4: {  // folding fan
      // The ribs are drawn first and reach 106 units, 4 short of the leaf's edge. The leaf over
      // them is 0.92 opaque, so they show faintly through the cloth.
      for (int k = 0; k <= 8; ++k) {
        const double a = kPi * (0.15 + 0.7 * k / 8.0);
        cairo_move_to(cr, gx, gy);
        cairo_line_to(cr, gx + std::cos(a) * 106, gy + std::sin(a) * 106);
      }
      strokeLine(cr, 3, darker(l.main, 0.5));
      cairo_move_to(cr, gx, gy);
      // cairo_arc joins the current point, the grip, to the start of the arc with a line, and
      // closing the path brings it back; together they make the wedge. The angles 0.15 pi and 0.85
      // pi are the same ones the outer ribs use.
      cairo_arc(cr, gx, gy, 110, kPi * 0.15, kPi * 0.85);
      cairo_close_path(cr);
      {
        Saved s(cr);
        cairo_translate(cr, 0, 0);
        fillPreserve(cr, withAlpha(l.main, 0.92));
        strokeLine(cr, 3, darker(l.main, 0.5));
      }
      // This arc needs an empty path, or a line would run to its start. It spans 36 to 144
      // degrees, a little less than the leaf, so the trim ends inside the edges.
      cairo_arc(cr, gx, gy, 90, kPi * 0.2, kPi * 0.8);
      strokeLine(cr, 6, l.second);
      break;
    }
    case 5: {  // lollipop
      cairo_move_to(cr, gx, gy - 60);
      cairo_line_to(cr, gx, gy + 80);
      strokeLine(cr, 8, hex(0xffffff));
      ellipse(cr, gx, gy + 92, 48, 48);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.4));
      cairo_move_to(cr, gx, gy + 92);
      // A spiral of straight steps: the radius grows by 0.78 a step to 42.9 at k = 55, after about
      // three turns. With half the line's width of 7 added that is 46.4, which keeps it inside the
      // sweet's radius of 48.
      for (int k = 0; k < 56; ++k) {
        const double a = k * 0.35, r = k * 0.78;
        cairo_line_to(cr, gx + std::cos(a) * r, gy + 92 + std::sin(a) * r);
      }
      strokeLine(cr, 7, l.second);
      break;
    }
    case 7: {  // cupcake
      cairo_move_to(cr, gx - 40, gy + 30);
      cairo_line_to(cr, gx + 40, gy + 30);
      cairo_line_to(cr, gx + 28, gy - 40);
      cairo_line_to(cr, gx - 28, gy - 40);
      cairo_close_path(cr);
      fillPreserve(cr, l.second);
      strokeLine(cr, 2.5, darker(l.second, 0.5));
      // The pleats stand 14 units apart at the top and 10 at the bottom, which lets them lean with
      // the narrowing paper cup.
      for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, gx + k * 14, gy + 28);
        cairo_line_to(cr, gx + k * 10, gy - 38);
      }
      strokeLine(cr, 2, darker(l.second, 0.3));
      ellipse(cr, gx - 22, gy + 46, 26, 22);
      ellipse(cr, gx + 22, gy + 46, 26, 22);
      ellipse(cr, gx, gy + 72, 26, 24);
      fillPreserve(cr, l.main);
      strokeLine(cr, 2.5, darker(l.main, 0.4));
      ellipse(cr, gx, gy + 100, 10, 10);
      setColor(cr, hex(0xe63946));
      cairo_fill(cr);
      break;
    }
    case 8: {  // camera
      roundedRect(cr, gx - 56, gy - 30, 112, 80, 12);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.5));
      // The button stands on the body's upper edge at gy + 50. The lens after it is built from
      // large to small, with the glint last and towards the light.
      roundedRect(cr, gx - 50, gy + 50, 30, 14, 4);
      setColor(cr, darker(l.main, 0.3));
      cairo_fill(cr);
      ellipse(cr, gx, gy + 10, 28, 28);
      fillPreserve(cr, hex(0x333344));
      strokeLine(cr, 3, hex(0xd7dde4));
      ellipse(cr, gx, gy + 10, 14, 14);
      setColor(cr, hex(0x6f8fc9));
      cairo_fill(cr);
      ellipse(cr, gx - 5, gy + 15, 4, 4);
      setColor(cr, hex(0xffffff));
      cairo_fill(cr);
      break;
    }
    case 9: {  // teddy bear
      // The fur starts from a fixed brown tinted with the item's main colour, so a bear of any
      // colour still reads as a bear.
      const Rgba fur = mix(hex(0xb07a4a), l.main, 0.25);
      // Ears, head and body share one path, so one fill gives them one colour. The stroke follows
      // each ellipse all the way round, and the bow added last covers the neck, where head and
      // body overlap.
      for (double s : {-1.0, 1.0}) ellipse(cr, gx + s * 30, gy + 108, 14, 14);
      ellipse(cr, gx, gy + 80, 38, 34);
      ellipse(cr, gx, gy + 6, 44, 52);
      fillPreserve(cr, fur);
      strokeLine(cr, 2.5, darker(fur, 0.5));
      ellipse(cr, gx, gy + 70, 14, 11);
      setColor(cr, lighter(fur, 0.45));
      cairo_fill(cr);
      for (double s : {-1.0, 1.0}) ellipse(cr, gx + s * 14, gy + 88, 4.5, 4.5);
      ellipse(cr, gx, gy + 72, 5, 4);
      setColor(cr, hex(0x2a1a10));
      cairo_fill(cr);
      drawBow(cr, gx, gy + 46, 14, l.second);
      break;
    }
    case 10: {  // book
      roundedRect(cr, gx - 50, gy - 56, 100, 140, 8);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.5));
      cairo_rectangle(cr, gx + 38, gy - 52, 8, 132);
      setColor(cr, hex(0xfff6e0));
      cairo_fill(cr);
      heartPath(cr, gx - 4, gy + 30, 40);
      fillPreserve(cr, l.second);
      strokeLine(cr, 2, darker(l.second, 0.45));
      break;
    }
    case 11: {  // doughnut
      ellipse(cr, gx, gy + 40, 60, 60);
      fillPreserve(cr, hex(0xe3a857));
      strokeLine(cr, 2.5, hex(0x9a6a2a));
      ellipse(cr, gx, gy + 44, 52, 50);
      setColor(cr, l.main);
      cairo_fill(cr);
      // The hole is a white disc laid over the icing, not a cut-out, so nothing behind the hand
      // shows through it.
      ellipse(cr, gx, gy + 40, 18, 18);
      fillPreserve(cr, hex(0xffffff));
      strokeLine(cr, 2.5, hex(0x9a6a2a));
      for (int k = 0; k < 10; ++k) {
        // Ten steps of 0.63 make 6.3, just over a full turn of 6.283, so the sprinkles go round
        // evenly. At radius 34 they lie on the icing, between the hole at 18 and its edge at about
        // 50.
        const double a = k * 0.63 + 0.2, r = 34;
        cairo_move_to(cr, gx + std::cos(a) * r, gy + 42 + std::sin(a) * r);
        cairo_line_to(cr, gx + std::cos(a) * r + 6, gy + 42 + std::sin(a) * r + 3);
      }
      strokeLine(cr, 4, l.second);
      break;
    }
    default: {  // hand mirror
      cairo_move_to(cr, gx, gy - 70);
      cairo_line_to(cr, gx, gy + 50);
      strokeLine(cr, 16, l.main);
      ellipse(cr, gx, gy + 88, 52, 52);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.5));
      ellipse(cr, gx, gy + 88, 40, 40);
      fillGradient(cr, gx - 36, gy + 124, gx + 36, gy + 54, hex(0xeaf6ff), hex(0x9fc9e8));
      // The gradient fill keeps the glass's path; dropping it here stops it from joining whatever
      // is drawn next in the same context.
      cairo_new_path(cr);
      break;
    }
  }
}

// Lays the bracelet out at a fixed place and angle and lets the transform carry it to the wrist,
// so a changed pose needs new figure points only and no new drawings. In the figures for each
// style, y runs roughly along the forearm, with larger values nearer the elbow.
void drawBracelet(cairo_t* cr, int item) {
  const ItemLook l = lookFor(9, item, 10, metalPalette());
  // Every bracelet is laid out round a wrist at (234, 1275) on a forearm coming down from
  // (312, 1620), and turned and moved onto the left wrist.
  constexpr Pt kLaidWrist{234, 1275}, kLaidElbow{312, 1620};
  Saved frame(cr);
  cairo_translate(cr, kWristL.x, kWristL.y);
  // The turn is the difference between two directions from elbow to wrist, the figure's own and
  // the laid-out one, which is (-78, -345). There is no scaling, so sizes in the styles are sizes
  // on the body.
  cairo_rotate(cr, std::atan2(kWristL.y - kElbowL.y, kWristL.x - kElbowL.x) -
                       std::atan2(kLaidWrist.y - kLaidElbow.y, kLaidWrist.x - kLaidElbow.x));
  cairo_translate(cr, -kLaidWrist.x, -kLaidWrist.y);
  // The ring's middle lies on the laid-out forearm, not at the wrist point: 37 units up towards
  // the elbow and 8 to the side, in step with the arm's slope of 78 in 345.
  const double cx = 242, cy = 1312, rx = 29, ry = 10;
  // The front half of a ring round the wrist, seen from slightly above.
  auto band = [&](double y, double w, const Rgba& c) {
    // Starts from an empty path, or the arc would be joined to a leftover point by a line. With y
    // up, the angles from pi to 2 pi run through the lower half, the side of the ring that faces
    // the viewer.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    // The squashing by 10/29 applies to the path alone. It is undone before the stroke, so the
    // band keeps the same thickness at the sides as at the front.
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, 0, rx, kPi, 2 * kPi);
    cairo_restore(cr);
    strokeLine(cr, w, c);
  };
  switch (l.style) {
    case 0:  // stacked bangles
      // The rings are 14 apart and 7 wide, which leaves a gap as wide as a ring between them.
      for (int k = 0; k < 3; ++k) band(cy - 14 + k * 14, 7, k == 1 ? l.second : l.main);
      break;
    case 1: {  // watch
      band(cy, 12, darker(l.second, 0.3));
      ellipse(cr, cx, cy - 6, 18, 18);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.5));
      ellipse(cr, cx, cy - 6, 12, 12);
      setColor(cr, hex(0xffffff));
      cairo_fill(cr);
      // Two hands from the middle of the dial, 8 units up and 6 to the right, so the watch reads
      // three o'clock.
      cairo_move_to(cr, cx, cy - 6);
      cairo_line_to(cr, cx, cy + 2);
      cairo_move_to(cr, cx, cy - 6);
      cairo_line_to(cr, cx + 6, cy - 6);
      strokeLine(cr, 2, hex(0x333333));
      break;
    }
    case 2:  // beads
      // Nine beads along the same half ring that `band` strokes; no thread is drawn, since the
      // beads overlap. k = 4 is the front one at (242, 1302), the outer two sit at the sides of
      // the wrist.
      for (int k = 0; k <= 8; ++k) {
        const double a = kPi + kPi * k / 8.0;
        bead(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry, 7, (k % 2) ? l.main : l.second);
      }
      break;
    case 3:  // charms on a chain
      band(cy, 4, l.main);
      for (int k = 0; k < 3; ++k) {
        const double x = cx - 18 + k * 18;
        heartPath(cr, x, cy - 20, 16);
        fillPreserve(cr, k == 1 ? l.second : hex(0xff5c8a));
        strokeLine(cr, 1.5, darker(l.main, 0.5));
      }
      break;
    case 4:  // wide cuff with a gem
      band(cy, 22, l.main);
      gem(cr, cx, cy - 10, 10, l.second);
      break;
    case 5:  // friendship braid in two colours
      for (int k = 0; k <= 10; ++k) {
        const double a = kPi + kPi * k / 10.0;
        // Links are moved 3 units up and down in turn, which makes the two colours seem to cross.
        // Pink and blue are fixed here, so items of this style do not differ in colour.
        ellipse(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry + (k % 2 ? 3 : -3), 5, 7);
        fillPreserve(cr, k % 2 ? hex(0xff6fa8) : hex(0x52b6ff));
        strokeLine(cr, 1, hex(0x333344));
      }
      break;
    case 6:  // a double strand of pearls
      for (int row = 0; row < 2; ++row) {
        for (int k = 0; k <= 9; ++k) {
          // The second row is the first one moved 12 units towards the hand, a little more than a
          // pearl's width of 11, so the strands do not cover each other.
          const double a = kPi + kPi * k / 9.0;
          bead(cr, cx + std::cos(a) * rx, cy - row * 12 + std::sin(a) * ry, 5.5, hex(0xfaf6ee));
        }
      }
      break;
    case 7:  // a chain with a flower charm
      band(cy, 4, l.main);
      for (int p = 0; p < 5; ++p) {
        const double b = p * 2 * kPi / 5;
        ellipse(cr, cx + std::cos(b) * 10, cy - 22 + std::sin(b) * 10, 9, 9);
      }
      fillPreserve(cr, l.second);
      strokeLine(cr, 1.5, darker(l.second, 0.5));
      ellipse(cr, cx, cy - 22, 6, 6);
      setColor(cr, hex(0xffe066));
      cairo_fill(cr);
      break;
    case 8:  // a sporty band with a square face
      band(cy, 14, darker(l.second, 0.2));
      roundedRect(cr, cx - 18, cy - 30, 36, 32, 8);
      fillPreserve(cr, hex(0x222233));
      strokeLine(cr, 2.5, l.main);
      roundedRect(cr, cx - 12, cy - 24, 24, 20, 4);
      setColor(cr, hex(0x6fe0ff));
      cairo_fill(cr);
      break;
    default:  // a fluffy scrunchie on the wrist, gathered into puffs that stand out round it
      for (int k = 0; k <= 6; ++k) {
        const double a = kPi + kPi * k / 6.0;
        // The puffs lie on a ring 3 units wider and 8 deeper than the wrist's, which makes the
        // cloth stand off the arm. One fill joins them, and the stroke round each ellipse then
        // shows as the gathers.
        ellipse(cr, cx + std::cos(a) * (rx + 3), cy - 4 + std::sin(a) * (ry + 8), 12, 14);
      }
      fillPreserve(cr, l.second);
      strokeLine(cr, 1.5, darker(l.second, 0.45));
      break;
  }
}

// Each cut hangs on the same kind of curve: `chain` strokes it and `onChain` gives points on it,
// so stones placed with the same spread, top and low fall on the line. Pendants are drawn after
// their chain to cover its lowest point.
void drawNecklace(cairo_t* cr, int item) {
  // Chains and beads outlined dark and lit light, so that they show on skin and on every top.
  enum Kind { Heart, Pearls, Gem, Layered, Beads, Star, Locket, Lariat, Charms, Bib, Sautoir, kKinds };
  ItemLook l = lookFor(11, item, kKinds, metalPalette());
  if (item == 0) l.main = hex(0xf5c542), l.second = hex(0xff5c8a);
  // A chain as pale as white would be lost against its own highlights, so it turns silver. White
  // adds up to 3.0 and is replaced; the palette's silver adds up to 2.6 and passes unchanged.
  // Stones in l.second are not affected.
  const Rgba metal = l.main.r + l.main.g + l.main.b > 2.7 ? hex(0xd7dde4) : l.main;
  const double x0 = kNeckX - 48, x1 = kNeckX + 48, y0 = 2070;
  // A cubic with equal ends and equal control heights has its lowest point at a quarter of the end
  // height plus three quarters of the control height. For top = 2070 and low = 1965 the control
  // height is 1930, and 517.5 + 1447.5 = 1965. `spread` moves the ends outwards, or inwards when
  // negative.
  auto chain = [&](double spread, double top, double low, double width) {
    for (int pass = 0; pass < 3; ++pass) {
      // Control points that put the curve's lowest point at `low`.
      const double c = (4 * low - top) / 3;
      cairo_move_to(cr, x0 - spread, top);
      cairo_curve_to(cr, x0 - spread + 8, c, x1 + spread - 8, c, x1 + spread, top);
      // Three strokes over each other: a dark one 4 units wider as the outline, the metal, and a
      // light one about a third as wide for the shine.
      const double w = pass == 0 ? width + 4 : (pass == 1 ? width : width * 0.35);
      strokeLine(cr, w, pass == 0 ? darker(metal, 0.6) : (pass == 1 ? metal : lighter(metal, 0.7)));
    }
  };
  // A point on the chain's curve at s (0..1) for a chain chain(spread, top, low).
  auto onChain = [&](double spread, double top, double low, double s) {
    // The cubic Bezier formula with the same four points as in `chain`; the two must be changed
    // together or the stones leave the line. s is the curve's parameter, not a share of its
    // length, so equal steps are not exactly equal distances. s = 0.5 is the lowest point.
    const double u = 1 - s;
    const double ax = x0 - spread, bx = x0 - spread + 8, cx = x1 + spread - 8, dx = x1 + spread;
    const double ay = top, by = (4 * low - top) / 3, cy = by, dy = top;
    return Pt{u * u * u * ax + 3 * u * u * s * bx + 3 * u * s * s * cx + s * s * s * dx,
              u * u * u * ay + 3 * u * u * s * by + 3 * u * s * s * cy + s * s * s * dy};
  };
  const Kind kind = static_cast<Kind>(l.style);
  switch (kind) {
    case Pearls:
      // Seventeen pearls from end to end and no chain under them. An even number of steps puts one
      // pearl, k = 8, at the very bottom at 1985.
      for (int k = 0; k <= 16; ++k) {
        const Pt p = onChain(6, y0, 1985, k / 16.0);
        bead(cr, p.x, p.y, 10, hex(0xfaf6ee));
      }
      break;
    case Heart:
      chain(0, y0, 1965, 5);
      heartPath(cr, kNeckX, 1944, 56);
      fillPreserve(cr, l.second);
      strokeLine(cr, 3, darker(l.second, 0.5));
      break;
    case Gem:
      chain(0, y0, 1960, 4);
      gem(cr, kNeckX, 1934, 30, l.second);
      break;
    case Layered:
      // Each strand is wider, lower and hung a little lower at its ends than the one before, which
      // keeps the three from crossing. The bead overlaps the bottom of the longest one at 1895.
      chain(-6, y0, 2000, 4);
      chain(6, y0 - 6, 1950, 4);
      chain(16, y0 - 12, 1895, 4);
      bead(cr, kNeckX, 1885, 12, l.second);
      break;
    case Beads:
      for (int k = 0; k <= 12; ++k) {
        const Pt p = onChain(12, y0, 1990, k / 12.0);
        // Main, second and white take turns. With thirteen beads the pattern is the same from both
        // ends and the middle one, k = 6, has the main colour.
        bead(cr, p.x, p.y, 13, (k % 3 == 0) ? l.main : ((k % 3 == 1) ? l.second : hex(0xffffff)));
      }
      break;
    case Star:
      chain(0, y0, 1965, 5);
      star(cr, kNeckX, 1935, 34, 14, 5);
      fillPreserve(cr, l.second);
      strokeLine(cr, 3, darker(l.second, 0.5));
      break;
    case Locket:
      chain(0, y0, 1960, 4);
      ellipse(cr, kNeckX, 1930, 24, 30);
      fillPreserve(cr, metal);
      strokeLine(cr, 3, darker(metal, 0.55));
      ellipse(cr, kNeckX, 1930, 14, 19);
      strokeLine(cr, 2.5, darker(metal, 0.35));
      break;
    case Lariat: {
      chain(0, y0, 1960, 4);
      for (int pass = 0; pass < 2; ++pass) {
        // The drop starts 2 units above the chain's lowest point at 1960, so the two join, and it
        // ends at 1830 under the stone, whose tip reaches 1833.
        cairo_move_to(cr, kNeckX, 1962);
        cairo_line_to(cr, kNeckX, 1830);
        strokeLine(cr, pass == 0 ? 8 : 4, pass == 0 ? darker(metal, 0.6) : metal);
      }
      gem(cr, kNeckX, 1815, 18, l.second);
      break;
    }
    case Bib: {
      // A statement collar: three rows of stones lying on the collarbone, the lowest the widest.
      chain(0, y0, 2030, 4);
      // Rows of 7, 9 and 11 stones. The share of the curve runs from 0.08 to 0.92, which keeps
      // stones off the ends at the neck. Each row's curve is 30 lower than the one before, and
      // adding the row to k shifts the light and dark stones against each other.
      for (int row = 0; row < 3; ++row) {
        const int n = 7 + 2 * row;
        for (int k = 0; k < n; ++k) {
          const Pt p = onChain(4 + row * 6, y0 - 6, 2024 - row * 30, 0.08 + 0.84 * k / (n - 1));
          const Rgba c = (k + row) % 2 ? l.second : lighter(l.second, 0.45);
          // In the lowest row every second stone, beginning with the outermost, is a larger gem
          // hung 6 units lower than the beads between; this gives the collar its uneven lower
          // edge.
          if (row == 2 && k % 2 == 0) gem(cr, p.x, p.y - 18, 14, c); else bead(cr, p.x, p.y - 6 * row, 9 + row * 1.5, c);
        }
      }
      break;
    }
    case Sautoir: {
      // A long chain down to the waist of a top, a tassel at its end.
      chain(30, y0, 1780, 4);
      // s = 0.5 is the bottom of the chain, so the tassel hangs from (kNeckX, 1780) and follows if
      // the curve is changed in both calls.
      const Pt p = onChain(30, y0, 1780, 0.5);
      bead(cr, p.x, p.y, 14, metal);
      for (int k = -4; k <= 4; ++k) {
        cairo_move_to(cr, p.x, p.y - 10);
        cairo_line_to(cr, p.x + k * 5, p.y - 86);
      }
      strokeLine(cr, 4, l.second);
      // The metal ring goes over the threads after they are stroked and so seems to bind them, 22
      // units under the bead.
      cairo_move_to(cr, p.x - 12, p.y - 22);
      cairo_line_to(cr, p.x + 12, p.y - 22);
      strokeLine(cr, 6, metal);
      break;
    }
    default:  // a row of charms
      chain(4, y0, 1970, 4);
      for (int k = 0; k < 5; ++k) {
        // Shares of 0.22, 0.36, 0.50, 0.64 and 0.78 place the five charms evenly about the middle.
        // Even ones are pink stars, odd ones hearts in the second colour.
        const Pt p = onChain(4, y0, 1970, 0.22 + 0.14 * k);
        const Rgba c = k % 2 ? l.second : hex(0xff5c8a);
        if (k % 2) heartPath(cr, p.x, p.y - 16, 24); else star(cr, p.x, p.y - 14, 14, 6, 5);
        fillPreserve(cr, c);
        strokeLine(cr, 2, darker(c, 0.5));
      }
      break;
  }
}

// The first switch only gathers outlines in `shape`, one add() for each piece. Print and fabric
// are then laid once over the whole, and the fringe, folds and knots of single styles follow on
// top, in that order, so that a knot covers the start of its folds.
void drawScarf(cairo_t* cr, int item) {
  // Eleven ways round the neck, by style: 0 a long knitted scarf, 1 a neckerchief, 2 infinity
  // loops, 3 a bow, 4 a feather boa, 5 a bandana, 6 a skinny scarf, 7 a snood, 8 a fringed
  // shawl, 9 a cravat, 10 a silk scarf knotted at the side.
  // The starting scarf is the small neckerchief, a cut no other item wears: the one that would
  // fall to it wears the knitted scarf instead.
  ItemLook l = lookFor(20, item, 11, clothPalette());
  // Items 1, 12 and 23 would come out as style 1 and move to style 0 here. The next line has to
  // follow this one: it gives style 1 back to item 0, which would otherwise be moved as well.
  if (l.style == 1) l.style = 0;
  if (item == 0) l.style = 1, l.main = hex(0xffd6e0), l.second = hex(0xffffff);
  Shape shape(cr);
  const double cx = kNeckX;
  switch (l.style) {
    case 0:  // long knitted scarf, two ends
      roundedRect(cr, cx - 78, 2040, 156, 74, 30);
      shape.add();
      // The two ends stop at different heights, 1730 and 1790, so the scarf hangs as if wound
      // round and not as a matched pair.
      limbPath(cr, {{cx - 20, 2060, 62}, {cx - 36, 1880, 60}, {cx - 44, 1730, 58}});
      shape.add();
      limbPath(cr, {{cx + 20, 2050, 58}, {cx + 34, 1900, 56}, {cx + 40, 1790, 54}});
      shape.add();
      break;
    case 1:  // silk neckerchief
      roundedRect(cr, cx - 70, 2050, 140, 50, 22);
      shape.add();
      cairo_move_to(cr, cx - 90, 2060);
      cairo_line_to(cr, cx + 90, 2060);
      cairo_line_to(cr, cx + 6, 1880);
      cairo_close_path(cr);
      shape.add();
      break;
    case 2:  // infinity loops
      ellipse(cr, cx, 2060, 96, 46);
      shape.add();
      ellipse(cr, cx, 1985, 84, 52);
      shape.add();
      break;
    case 3:  // big bow
      roundedRect(cr, cx - 60, 2060, 120, 40, 18);
      shape.add();
      // Each wing leaves from the knot's place at (cx, 2040) and returns to it; the right one
      // mirrors the left. The seam in the middle disappears under the knot drawn near the end of
      // the function.
      cairo_move_to(cr, cx, 2040);
      cairo_curve_to(cr, cx - 70, 2110, cx - 120, 2060, cx - 110, 1990);
      cairo_curve_to(cr, cx - 90, 1950, cx - 40, 2000, cx, 2040);
      shape.add();
      cairo_move_to(cr, cx, 2040);
      cairo_curve_to(cr, cx + 70, 2110, cx + 120, 2060, cx + 110, 1990);
      cairo_curve_to(cr, cx + 90, 1950, cx + 40, 2000, cx, 2040);
      shape.add();
      limbPath(cr, {{cx - 6, 2030, 30}, {cx - 30, 1900, 26}});
      shape.add();
      limbPath(cr, {{cx + 6, 2030, 30}, {cx + 34, 1910, 26}});
      shape.add();
      break;
    case 5:  // bandana: a triangle knotted at the neck, pointing down
      roundedRect(cr, cx - 66, 2052, 132, 40, 18);
      shape.add();
      cairo_move_to(cr, cx - 96, 2070);
      cairo_curve_to(cr, cx - 40, 2050, cx + 40, 2050, cx + 96, 2070);
      cairo_line_to(cr, cx, 1900);
      cairo_close_path(cr);
      shape.add();
      break;
    case 6:  // skinny scarf: a thin loop and two long ends
      roundedRect(cr, cx - 62, 2050, 124, 40, 18);
      shape.add();
      limbPath(cr, {{cx - 30, 2060, 34}, {cx - 40, 1900, 32}, {cx - 34, 1740, 30}});
      shape.add();
      limbPath(cr, {{cx + 20, 2056, 32}, {cx + 30, 1930, 30}, {cx + 22, 1800, 28}});
      shape.add();
      break;
    case 7:  // snood: a wide soft tube round the neck
      ellipse(cr, cx, 2060, 100, 52);
      shape.add();
      ellipse(cr, cx, 2010, 112, 56);
      shape.add();
      break;
    case 8:  // shawl: wrapped round the neck, one wide end thrown over the left shoulder
      roundedRect(cr, cx - 96, 2030, 192, 84, 34);
      shape.add();
      cairo_move_to(cr, cx - 40, 2070);
      cairo_curve_to(cr, cx - 120, 2000, cx - 140, 1860, cx - 128, 1730);
      cairo_line_to(cr, cx + 10, 1740);
      cairo_curve_to(cr, cx + 20, 1860, cx + 40, 1980, cx + 40, 2060);
      cairo_close_path(cr);
      shape.add();
      break;
    case 9:  // cravat: a soft knot and a wide rounded blade down the front
      roundedRect(cr, cx - 64, 2054, 128, 42, 18);
      shape.add();
      cairo_move_to(cr, cx - 22, 2040);
      cairo_curve_to(cr, cx - 80, 1960, cx - 70, 1840, cx - 10, 1800);
      cairo_curve_to(cr, cx + 50, 1820, cx + 70, 1940, cx + 22, 2040);
      cairo_close_path(cr);
      shape.add();
      break;
    case 10:  // silk scarf knotted at the side, its two ends blowing out to the right
      roundedRect(cr, cx - 70, 2046, 140, 46, 20);
      shape.add();
      cairo_move_to(cr, cx + 52, 2060);
      cairo_curve_to(cr, cx + 90, 2040, cx + 130, 1990, cx + 138, 1930);
      cairo_curve_to(cr, cx + 110, 1950, cx + 80, 1990, cx + 44, 2040);
      cairo_close_path(cr);
      shape.add();
      cairo_move_to(cr, cx + 56, 2050);
      cairo_curve_to(cr, cx + 60, 2000, cx + 80, 1930, cx + 70, 1870);
      cairo_curve_to(cr, cx + 50, 1900, cx + 40, 1980, cx + 40, 2040);
      cairo_close_path(cr);
      shape.add();
      break;
    default:  // feather boa
      // Twenty-two puffs form the loop: the sine lets it sag from 2070 at the sides to about 2010
      // in front, and every other puff sits 8 higher for a ragged edge.
      for (int k = 0; k < 22; ++k) {
        const double t = k / 21.0;
        const double x = cx - 110 + 220 * t;
        const double y = 2070 - 60 * std::sin(t * kPi) + (k % 2) * 8;
        ellipse(cr, x, y, 26, 24);
        shape.add();
      }
      // Two tails of eight puffs each, stepping down by 36 on the left and 32 on the right, so
      // they end at 1788 and 1806.
      for (int k = 0; k < 8; ++k) {
        ellipse(cr, cx - 105 + (k % 2) * 6, 2040 - k * 36, 24, 22);
        shape.add();
        ellipse(cr, cx + 105 - (k % 2) * 6, 2030 - k * 32, 24, 22);
        shape.add();
      }
      break;
  }
  // A print would fight with the texture of the long knitted scarf, the snood and the boa, so
  // these stay plain. The shawl is finished as knit too but keeps its print.
  shape.paint(l.style == 4 || l.style == 0 || l.style == 7 || item == 0 ? Pattern::Plain : l.pattern, l.main, l.second,
              0.7);
  const bool knitted = l.style == 0 || l.style == 7 || l.style == 8;
  finishCloth(shape, knitted ? Fabric::Knit : (l.style == 4 ? Fabric::Cotton : Fabric::Satin), l.main, 0.6);
  if (l.style == 8) {
    // The shawl's fringe and the folds where it wraps.
    for (int k = 0; k < 14; ++k) {
      // Fourteen strands 10.4 apart run from cx - 126 to cx + 9.2, the length of the shawl's hem,
      // which goes from cx - 128 to cx + 10.
      const double x = cx - 126 + k * 10.4;
      cairo_move_to(cr, x, 1738 - k * 0.7);
      cairo_line_to(cr, x - 2, 1706 - k * 0.7);
    }
    strokeLine(cr, 4, darker(l.main, 0.2));
    shape.overlay([&] {
      fold(cr, l.main, cx - 70, 2040, cx - 100, 1760, 26, 1, -10);
      fold(cr, l.main, cx - 20, 2030, cx - 30, 1770, 22, 1, 8);
      fold(cr, l.main, cx - 60, 2100, cx + 60, 2090, 18, 0.8, -6);
    });
  }
  if (l.style == 9 || l.style == 10 || l.style == 1 || l.style == 5) {
    shape.overlay([&] {
      if (l.style == 9) {
        fold(cr, l.main, cx - 10, 2030, cx - 30, 1830, 24, 1, -8);
        fold(cr, l.main, cx + 16, 2030, cx + 24, 1840, 18, 0.8, 6);
      } else if (l.style == 10) {
        fold(cr, l.main, cx + 56, 2050, cx + 120, 1950, 14, 1, 6);
      } else {
        // Neckerchief and bandana share these two mirrored folds; both are triangles that come to
        // a point under the knot, and the folds run in towards it.
        fold(cr, l.main, cx - 60, 2050, cx - 4, 1920, 18, 0.9, 4);
        fold(cr, l.main, cx + 60, 2050, cx + 8, 1920, 18, 0.9, -4);
      }
    });
  }
  if (l.style == 9 || l.style == 10) {
    // The cravat's knot sits in the middle, the side-tied scarf's 52 units to the right, where its
    // two loose ends begin.
    ellipse(cr, l.style == 9 ? cx : cx + 52, 2052, 20, 18);
    fillPreserve(cr, darker(l.main, 0.15));
    strokeLine(cr, 2.5, darker(l.main, 0.5));
  }
  if (l.style == 6) {
    for (double y : {1760.0, 1755.0}) {
      cairo_move_to(cr, cx - 50, y);
      cairo_line_to(cr, cx - 18, y - 6);
    }
    strokeLine(cr, 3, darker(l.main, 0.4));
  }
  if (l.style == 7) {
    // Seven ribs, slightly closer at the top than at the bottom or the reverse by at most 6 units,
    // run over both loops; being partly transparent, they let the knit show through.
    for (int k = -3; k <= 3; ++k) {
      cairo_move_to(cr, cx + k * 26, 1960);
      cairo_line_to(cr, cx + k * 24, 2100);
    }
    strokeLine(cr, 3, withAlpha(darker(l.main, 0.3), 0.7));
  }
  if (l.style == 3 || l.style == 1 || l.style == 5) {
    ellipse(cr, cx, 2050, 20, 18);
    fillPreserve(cr, darker(l.main, 0.15));
    strokeLine(cr, 2.5, darker(l.main, 0.5));
  }
}

void drawChoker(cairo_t* cr, int item) {
  // Styles run from 0 to 9 and each has a case, so the default branch is reached only through the
  // -1 set for item 0.
  ItemLook l = lookFor(24, item, 10, metalPalette());
  // The starting choker is the plain gold chain with a charm, a cut none of the others wears.
  if (item == 0) l.style = -1, l.main = hex(0xf5c542);
  // Steps of 5 through 22 colours meet each one before repeating: item 3 takes entry 15, 0x222244.
  // The remainder must not be negative, which holds because drawItem raises a negative item to 0.
  const Rgba cloth = hex(clothPalette()[static_cast<std::size_t>((item * 5) % 22)]);
  const double y = 2098;
  // Strokes the band as well as laying it, so a caller must finish its own path first. The ends
  // are at y + 8 and the front dips to y - 5.5.
  auto bandPath = [&](double w) {
    cairo_move_to(cr, kNeckX - 44, y + 8);
    cairo_curve_to(cr, kNeckX - 20, y - 10, kNeckX + 20, y - 10, kNeckX + 44, y + 8);
    // Odd items take the cloth colour, even ones near-black. Ten styles is an even number, so a
    // style keeps its parity: the velvet styles 0 and 8 come out dark for any item, the lace of
    // style 1 in colour.
    strokeLine(cr, w, (item % 2) ? cloth : hex(0x22222a));
  };
  switch (l.style) {
    case 0:  // velvet band with a pendant
      bandPath(16);
      gem(cr, kNeckX, y - 22, 12, l.main);
      break;
    case 1:  // lace, its scalloped edge hanging below the band
      for (int k = 0; k < 7; ++k) {
        const double x = kNeckX - 36 + k * 12;
        // Scallops further from the middle are raised by 2.5 a step, up to 7.5, to follow the
        // curve of the band. They come before it, so that only their lower edges show under it.
        ellipse(cr, x, y - 18 + std::abs(k - 3) * 2.5, 7, 7);
      }
      fillPreserve(cr, hex(0xfff6fa));
      strokeLine(cr, 1.5, hex(0xd9c2cc));
      bandPath(18);
      for (int k = 0; k < 7; ++k) {
        ellipse(cr, kNeckX - 36 + k * 12, y - 9 + std::abs(k - 3) * 2.5, 5, 5);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
      }
      break;
    case 2:  // pearls
      for (int k = 0; k < 8; ++k) {
        const double x = kNeckX - 42 + k * 12;
        // The sine lets the row sag by up to about 10.8 units: the outer pearls are at y + 8, the
        // two middle ones near y - 2.5.
        bead(cr, x, y + 8 - 18 * std::sin((k / 7.0) * kPi) * 0.6, 7, hex(0xfaf6ee));
      }
      break;
    case 3:  // ribbon bow
      bandPath(12);
      // Two triangles meeting in a point on the band form one path, so both halves of the bow get
      // the same fill and outline.
      cairo_move_to(cr, kNeckX, y - 2);
      cairo_line_to(cr, kNeckX - 26, y + 14);
      cairo_line_to(cr, kNeckX - 26, y - 18);
      cairo_close_path(cr);
      cairo_move_to(cr, kNeckX, y - 2);
      cairo_line_to(cr, kNeckX + 26, y + 14);
      cairo_line_to(cr, kNeckX + 26, y - 18);
      cairo_close_path(cr);
      fillPreserve(cr, l.second);
      strokeLine(cr, 2, darker(l.second, 0.5));
      break;
    case 4: {  // a lariat: a fine chain with a long drop down to a gem
      bandPath(6);
      cairo_move_to(cr, kNeckX, y - 2);
      cairo_line_to(cr, kNeckX, y - 52);
      strokeLine(cr, 3, l.main);
      // The stone's upper tip is at y - 49 and so covers the end of the drop at y - 52.
      gem(cr, kNeckX, y - 58, 9, l.second);
      break;
    }
    case 5: {  // ribbon tied at the side, its ends hanging
      bandPath(14);
      // The ribbon's ends and bow must match the band, so this repeats the choice made in
      // bandPath; change both together.
      const Rgba c = (item % 2) ? cloth : hex(0x22222a);
      for (double dx : {-8.0, 10.0}) {
        cairo_move_to(cr, kNeckX + 30, y);
        cairo_line_to(cr, kNeckX + 34 + dx, y - 50);
      }
      strokeLine(cr, 8, c);
      drawBow(cr, kNeckX + 30, y, 14, c);
      break;
    }
    case 6:  // studded band
      bandPath(18);
      for (int k = 0; k < 6; ++k) {
        const double x = kNeckX - 30 + k * 12;
        // The studs rise by 0.12 for each unit away from the middle, 3.6 for the outermost, to
        // stay on the curved band. The six stars are gathered in one path and filled once after
        // the loop.
        star(cr, x, y - 4 + std::abs(x - kNeckX) * 0.12, 5, 2.5, 4);
      }
      setColor(cr, hex(0xd7dde4));
      cairo_fill(cr);
      break;
    case 7:  // two fine strands
      // Each strand is laid twice, dark and wide and then thinner in metal, as stroking uses up
      // the path. The second strand's ends drop by only 0.4 of its offset: the two are 6.4 apart
      // at the sides and about 13.6 in front.
      for (double dy : {0.0, -16.0}) {
        cairo_move_to(cr, kNeckX - 44, y + 8 + dy * 0.4);
        cairo_curve_to(cr, kNeckX - 20, y - 10 + dy, kNeckX + 20, y - 10 + dy, kNeckX + 44, y + 8 + dy * 0.4);
        strokeLine(cr, 7, darker(l.main, 0.5));
        cairo_move_to(cr, kNeckX - 44, y + 8 + dy * 0.4);
        cairo_curve_to(cr, kNeckX - 20, y - 10 + dy, kNeckX + 20, y - 10 + dy, kNeckX + 44, y + 8 + dy * 0.4);
        strokeLine(cr, 4, l.main);
      }
      break;
    case 8:  // velvet collar with a cameo
      bandPath(20);
      ellipse(cr, kNeckX, y - 6, 14, 17);
      fillPreserve(cr, hex(0xfff1d6));
      strokeLine(cr, 3, l.main);
      break;
    case 9:  // chunky coloured beads, the biggest hanging at the front
      for (int k = 0; k < 7; ++k) {
        // u goes from 0 at the sides to 1 in front, so one value drives both: the row sags by 28
        // units and the beads grow from radius 6 to 11.
        const double u = std::sin((k / 6.0) * kPi);
        bead(cr, kNeckX - 39 + k * 13, y + 6 - 28 * u, 6 + 5 * u,
             hex(clothPalette()[static_cast<std::size_t>((item + k * 3) % 22)]));
      }
      break;
    default:  // chain with a charm
      bandPath(6);
      star(cr, kNeckX, y - 24, 14, 6, 5);
      fillPreserve(cr, l.main);
      strokeLine(cr, 2, darker(l.main, 0.5));
      break;
  }
}

// Draws the same earring at both ears. The second is a copy and not a mirror image, so one-sided
// shapes such as the crescent face the same way on both. Style 5 has no case and falls to the
// default, the hearts; the lobe at y = 2296 is where the pieces hang from.
void drawEarrings(cairo_t* cr, int item) {
  const ItemLook l = lookFor(21, item, 10, metalPalette());
  for (double x : {372.0, 674.0}) {
    const double top = 2296;
    switch (l.style) {
      case 0:  // hoops
        ellipse(cr, x, top - 34, 26, 34);
        strokeLine(cr, 6, l.main);
        break;
      case 1:  // studs
        gem(cr, x, top - 6, 12, l.second);
        break;
      case 2:  // drops
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top - 30);
        strokeLine(cr, 3, l.main);
        cairo_move_to(cr, x, top - 30);
        cairo_curve_to(cr, x + 22, top - 60, x + 18, top - 84, x, top - 84);
        cairo_curve_to(cr, x - 18, top - 84, x - 22, top - 60, x, top - 30);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2.5, darker(l.second, 0.5));
        break;
      case 3:  // long chandeliers
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top - 150);
        strokeLine(cr, 3, l.main);
        // The beads lie 36 apart and grow from 9 to 13.5 downwards. The lowest, at top - 148,
        // hides the end of the wire.
        for (int k = 0; k < 4; ++k) bead(cr, x, top - 40 - k * 36, 9 + k * 1.5, k % 2 ? l.second : l.main);
        break;
      case 4:  // stars
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top - 24);
        strokeLine(cr, 3, l.main);
        star(cr, x, top - 50, 26, 11, 5);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2.5, darker(l.second, 0.5));
        break;
      case 6:  // tassels
        // The stone reaches down to top - 16, exactly where the seven threads begin, so they seem
        // to come out of it.
        gem(cr, x, top - 8, 8, l.main);
        for (int k = -3; k <= 3; ++k) {
          cairo_move_to(cr, x, top - 16);
          cairo_line_to(cr, x + k * 4, top - 80);
        }
        strokeLine(cr, 3, l.second);
        break;
      case 8: {  // feathers hanging from a ring
        ellipse(cr, x, top - 8, 7, 7);
        strokeLine(cr, 3, l.main);
        cairo_move_to(cr, x, top - 16);
        cairo_curve_to(cr, x + 22, top - 50, x + 20, top - 110, x + 4, top - 150);
        cairo_curve_to(cr, x - 16, top - 110, x - 20, top - 50, x, top - 16);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2.5, darker(l.second, 0.5));
        cairo_move_to(cr, x, top - 20);
        cairo_curve_to(cr, x + 4, top - 70, x + 6, top - 110, x + 4, top - 146);
        strokeLine(cr, 2, darker(l.second, 0.35));
        // Five pairs of barbs from top - 50 to top - 130, both sides slanting down from the quill.
        // They are gathered into one path and stroked together after the loop.
        for (int k = 1; k < 6; ++k) {
          const double y = top - 30 - k * 20;
          cairo_move_to(cr, x + 3, y);
          cairo_line_to(cr, x - 12, y - 10);
          cairo_move_to(cr, x + 3, y);
          cairo_line_to(cr, x + 16, y - 10);
        }
        strokeLine(cr, 1.5, darker(l.second, 0.25));
        break;
      }
      case 9: {  // a crescent moon with a little star below it
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top - 16);
        strokeLine(cr, 3, l.main);
        cairo_new_sub_path(cr);
        // The outer arc runs down the left side from top to bottom, the inner one comes back up
        // inside it with a smaller radius and a centre 14 to the right. At the middle the moon is
        // 22 units thick, from x - 40 to x - 18, and thins towards both horns.
        cairo_arc(cr, x, top - 56, 40, kPi * 0.5, kPi * 1.5);
        cairo_arc_negative(cr, x + 14, top - 56, 32, kPi * 1.42, kPi * 0.58);
        cairo_close_path(cr);
        fillPreserve(cr, l.main);
        strokeLine(cr, 2.5, darker(l.main, 0.5));
        star(cr, x + 18, top - 104, 12, 5, 5);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2, darker(l.second, 0.5));
        break;
      }
      case 7:  // cherries
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x - 4, top - 20, x - 14, top - 34, x - 16, top - 46);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + 4, top - 20, x + 12, top - 36, x + 14, top - 50);
        strokeLine(cr, 3, hex(0x4c9a2a));
        // Each cherry's upper edge lies 2 units above the end of its stem, so no gap shows. Red
        // and green are fixed, so this style looks the same in each item.
        bead(cr, x - 16, top - 56, 12, hex(0xe63946));
        bead(cr, x + 14, top - 60, 12, hex(0xe63946));
        break;
      default:  // hearts
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top - 20);
        strokeLine(cr, 3, l.main);
        heartPath(cr, x, top - 46, 44);
        fillPreserve(cr, l.second);
        strokeLine(cr, 2.5, darker(l.second, 0.5));
        break;
    }
  }
}

// Gathers the hat's outline in `shape`, gives it print and fabric, adds ribbon, seams or flower,
// and hands the whole group to paintPulledIn. Nothing reaches the caller's surface before that
// last step, so details drawn anywhere in between are bent together with the brim.
void drawHat(cairo_t* cr, int item) {
  // Eleven hats. Every crown covers the crown zone above the hair, so that a hair piece worn
  // there hides under the hat.
  enum Kind { SunHat, Beret, Cap, Beanie, Fedora, Bucket, Cowboy, TopHat, Cloche, Boater, Headscarf, kKinds };
  ItemLook l = lookFor(10, item, kKinds, clothPalette());
  if (item == 0) l.main = hex(0xf3d9a0), l.second = hex(0xff6fa8);
  const Kind kind = static_cast<Kind>(l.style);
  const double cx = kHairCap.x;
  // Drawn as a group first, then painted with a brim reaching past kLeftLimit pulled in.
  cairo_push_group(cr);
  Shape shape(cr);
  // The control points stand straight above the ends, so the crown rises upright from its base and
  // is 2 * half wide there. For the sun hat, base 2495 and peak 2668 put the control points at
  // about 2725.7.
  auto dome = [&](double half, double base, double peak) {
    // A crown whose highest point is `peak`: control points at (4 peak - base) / 3.
    const double c = (4 * peak - base) / 3;
    cairo_move_to(cr, cx - half, base);
    cairo_curve_to(cr, cx - half, c, cx + half, c, cx + half, base);
    cairo_close_path(cr);
  };
  switch (kind) {
    case SunHat:
      ellipse(cr, cx, 2495, 290, 60);
      shape.add();
      dome(165, 2495, 2668);
      shape.add();
      break;
    case Beret:
      // The soft top is moved 25 units to the right while the band under it stays centred on the
      // head, which makes the beret sit aslant.
      ellipse(cr, cx + 25, 2600, 205, 74);
      shape.add();
      roundedRect(cr, cx - 150, 2518, 300, 46, 18);
      shape.add();
      break;
    case Cap:
      dome(178, 2490, 2672);
      shape.add();
      // The peak's ellipse is shifted to the left, reaching cx - 275 on that side but only cx +
      // 135 on the other, where it stays within the crown's 178.
      ellipse(cr, cx - 70, 2486, 205, 34);
      shape.add();
      break;
    case Beanie:
      dome(182, 2470, 2660);
      shape.add();
      ellipse(cr, cx, 2664, 40, 34);
      shape.add();
      break;
    case Fedora:
      ellipse(cr, cx, 2500, 250, 46);
      shape.add();
      cairo_move_to(cr, cx - 150, 2500);
      cairo_line_to(cr, cx - 132, 2670);
      cairo_curve_to(cr, cx - 50, 2650, cx + 50, 2650, cx + 132, 2670);
      cairo_line_to(cr, cx + 150, 2500);
      cairo_close_path(cr);
      shape.add();
      break;
    case Bucket:
      cairo_move_to(cr, cx - 250, 2440);
      cairo_line_to(cr, cx + 250, 2440);
      cairo_line_to(cr, cx + 165, 2540);
      cairo_curve_to(cr, cx + 155, 2690, cx - 155, 2690, cx - 165, 2540);
      cairo_close_path(cr);
      shape.add();
      break;
    case Cowboy:
      // The brim is two curves between raised tips at 2575: the lower one dips to about 2481, the
      // upper to about 2519. At 295 units to each side it is the widest hat here, the one
      // paintPulledIn has to draw in the most.
      cairo_move_to(cr, cx - 295, 2575);
      cairo_curve_to(cr, cx - 240, 2450, cx + 240, 2450, cx + 295, 2575);
      cairo_curve_to(cr, cx + 230, 2500, cx - 230, 2500, cx - 295, 2575);
      cairo_close_path(cr);
      shape.add();
      cairo_move_to(cr, cx - 145, 2500);
      cairo_curve_to(cr, cx - 150, 2600, cx - 130, 2680, cx - 90, 2685);
      cairo_curve_to(cr, cx - 40, 2660, cx + 40, 2660, cx + 90, 2685);
      cairo_curve_to(cr, cx + 130, 2680, cx + 150, 2600, cx + 145, 2500);
      cairo_close_path(cr);
      shape.add();
      break;
    case TopHat:
      ellipse(cr, cx, 2498, 220, 36);
      shape.add();
      cairo_move_to(cr, cx - 138, 2498);
      cairo_line_to(cr, cx - 150, 2688);
      cairo_line_to(cr, cx + 150, 2688);
      cairo_line_to(cr, cx + 138, 2498);
      cairo_close_path(cr);
      shape.add();
      break;
    case Cloche:
      dome(196, 2430, 2668);
      shape.add();
      ellipse(cr, cx, 2438, 214, 30);
      shape.add();
      break;
    case Boater:
      ellipse(cr, cx, 2500, 265, 40);
      shape.add();
      // Straight sides with an ellipse over the upper edge make a flat-topped drum; the ellipse
      // has the same half width of 150, so the corners meet.
      cairo_rectangle(cr, cx - 150, 2500, 300, 142);
      shape.add();
      ellipse(cr, cx, 2642, 150, 24);
      shape.add();
      break;
    default:  // headscarf tied at the side
      dome(186, 2448, 2668);
      shape.add();
      // Two tails leave from nearly the same place beside the head; the second hangs 46 units
      // lower and is a little shorter in its sideways reach.
      for (double dy : {0.0, -46.0}) {
        cairo_move_to(cr, cx + 170, 2470 + dy * 0.3);
        cairo_line_to(cr, cx + 250 + dy * 0.4, 2380 + dy);
        cairo_line_to(cr, cx + 200, 2360 + dy);
        cairo_close_path(cr);
        shape.add();
      }
      break;
  }
  const Pattern pattern = kind == SunHat || kind == Boater || item == 0 ? Pattern::Plain : l.pattern;
  shape.paint(pattern, l.main, l.second, 1.2);
  // Felt for the brimmed and the soft hats, knit for the beanie, satin for the top hat and the
  // headscarf, plain weave for straw, caps and buckets.
  static constexpr Fabric kFabrics[] = {Fabric::Cotton, Fabric::Wool, Fabric::Cotton, Fabric::Knit,
                                        Fabric::Wool,   Fabric::Cotton, Fabric::Wool, Fabric::Satin,
                                        Fabric::Wool,   Fabric::Cotton, Fabric::Satin};
  // The fabrics are looked up by the Kind's number, so their order has to follow the enum, and a
  // new hat needs an entry at the same position.
  finishCloth(shape, kFabrics[kind], l.main, 0.8);
  const Rgba line = darker(l.main, 0.45);
  // A ribbon whose two edges both dip by 7.5 in front, as a band round a drum seen from slightly
  // above. It is 2 units narrower on each side at the top, to follow a crown that tapers.
  auto band = [&](double half, double y, double h, const Rgba& c) {
    cairo_move_to(cr, cx - half, y);
    cairo_curve_to(cr, cx - half * 0.4, y - 10, cx + half * 0.4, y - 10, cx + half, y);
    cairo_line_to(cr, cx + half - 2, y + h);
    cairo_curve_to(cr, cx + half * 0.4, y + h - 10, cx - half * 0.4, y + h - 10, cx - half + 2, y + h);
    cairo_close_path(cr);
    fillPreserve(cr, c);
    strokeLine(cr, 2.5, darker(c, 0.45));
  };
  switch (kind) {
    case SunHat:
    case Boater:
      // Woven straw, then the ribbon.
      for (int k = -5; k <= 5; ++k) {
        cairo_move_to(cr, cx + k * 28, 2505);
        // The straw lines lean inwards from 28 to 24 units a step. On the boater they end level at
        // 2630; under the sun hat's round crown they end at 2640 in the middle and drop to 2600 at
        // the sides.
        cairo_line_to(cr, cx + k * 24, kind == Boater ? 2630 : 2600 + 40 - std::abs(k) * 8);
      }
      strokeLine(cr, 2, withAlpha(darker(l.main, 0.2), 0.6));
      band(kind == Boater ? 150 : 162, 2520, 34, l.second);
      if (kind == SunHat) drawBow(cr, cx + 130, 2536, 26, l.second);
      break;
    case Beret:
      cairo_move_to(cr, cx + 40, 2672);
      cairo_line_to(cr, cx + 48, 2692);
      strokeLine(cr, 8, darker(l.main, 0.3));
      break;
    case Cap:
      for (double x : {-90.0, 0.0, 90.0}) {
        cairo_move_to(cr, cx + x * 1.6, 2496);
        // The three seams meet at the top of the crown, (cx, 2668), where the button drawn next
        // covers the meeting point.
        cairo_curve_to(cr, cx + x * 1.3, 2600, cx + x * 0.4, 2660, cx, 2668);
      }
      strokeLine(cr, 2.5, line);
      ellipse(cr, cx, 2668, 12, 8);
      fillPreserve(cr, darker(l.main, 0.2));
      strokeLine(cr, 2, line);
      break;
    case Beanie:
      for (int k = -5; k <= 5; ++k) {
        cairo_move_to(cr, cx + k * 30, 2490);
        cairo_line_to(cr, cx + k * 26, 2610 - std::abs(k) * 9);
      }
      strokeLine(cr, 4, darker(l.main, 0.25));
      // The turned-up cuff goes from 2448 to 2504 and is drawn after the ribs, so it covers their
      // lower ends at 2490.
      roundedRect(cr, cx - 190, 2448, 380, 56, 20);
      fillPreserve(cr, darker(l.main, 0.15));
      strokeLine(cr, 2.5, line);
      break;
    case Fedora:
    case TopHat:
    case Cowboy:
      // The half widths match each crown at ribbon height. The fedora narrows from 150 to about
      // 148 at y = 2520, so a wider ribbon would stick out past the felt.
      band(kind == TopHat ? 140 : (kind == Cowboy ? 146 : 148), 2520, 30, l.second);
      break;
    case Bucket:
      cairo_move_to(cr, cx - 170, 2548);
      cairo_curve_to(cr, cx - 60, 2566, cx + 60, 2566, cx + 170, 2548);
      strokeLine(cr, 4, line);
      break;
    case Cloche: {
      const double fx = cx + 150, fy = 2480;
      for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * kPi / 5;
        ellipse(cr, fx + std::cos(a) * 18, fy + std::sin(a) * 18, 16, 16);
      }
      fillPreserve(cr, l.second);
      strokeLine(cr, 2, darker(l.second, 0.45));
      ellipse(cr, fx, fy, 10, 10);
      setColor(cr, hex(0xffe066));
      cairo_fill(cr);
      break;
    }
    default:
      // The knot covers the place near (cx + 170, 2470) where the two tails start.
      ellipse(cr, cx + 176, 2462, 20, 18);
      fillPreserve(cr, darker(l.main, 0.15));
      strokeLine(cr, 2.5, line);
      break;
  }
  double x0, y0, x1, y1;
  shape.extents(x0, y0, x1, y1);
  // cairo_pop_group hands over a pattern that the caller owns, so it has to be destroyed after
  // painting. The pop also ends the group opened above; both must stay paired, since drawItem has
  // a group of its own open around this one.
  cairo_pattern_t* hat = cairo_pop_group(cr);
  // The 4 units on the left allow for the outline, which is stroked half outside the shape, and
  // are kept free again at the limit. The 40 above and below make room for parts outside the
  // gathered shape, such as the beret's stalk, which ends at 2692 over a top edge of 2674.
  paintPulledIn(cr, hat, cx, x0 - 4, kLeftLimit + 4, y0 - 40, y1 + 40);
  cairo_pattern_destroy(hat);
}

// Most pieces are placed through `onHair`, so they follow the hair cap if its centre or radii
// change. The side bow and the ear flower use fixed points instead and would have to be moved by
// hand.
void drawHairpiece(cairo_t* cr, int item) {
  // Eight pieces: on top of the head they stay inside the crown zone (a hat's crown covers
  // them); at the sides they sit low on the hair, where a brim may lie over them.
  enum Kind { SideClips, Tiara, SideBow, FlowerCrown, Headband, StarClips, EarFlower, PearlPins, Butterflies, TopBow,
              kKinds };
  ItemLook l = lookFor(23, item, kKinds, metalPalette());
  if (item == 0) l.main = hex(0xff8fb8), l.second = hex(0xffffff);
  const Kind kind = static_cast<Kind>(l.style);
  // A point on the hair's surface at angle a (0 at the right, pi/2 on top), `out` units outside.
  auto onHair = [](double a, double out) {
    // The angle is the ellipse's parameter, not the direction as measured from the centre; the two
    // agree at the sides and on top. A negative `out` moves the point inwards, so a piece lies on
    // the hair instead of floating on its edge.
    return Pt{kHairCap.x + (kHairCapRx + out) * std::cos(a), kHairCap.y + (kHairCapRy + out) * std::sin(a)};
  };
  // Petals of 0.9 r sit r away from the middle, so a flower reaches 1.9 r: about 21 units for r =
  // 11. The petals share one path and one fill, and the yellow disc hides where they meet.
  auto flowerAt = [&](Pt p, double r, const Rgba& c) {
    for (int k = 0; k < 5; ++k) {
      const double b = k * 2 * kPi / 5;
      ellipse(cr, p.x + std::cos(b) * r, p.y + std::sin(b) * r, r * 0.9, r * 0.9);
    }
    fillPreserve(cr, c);
    strokeLine(cr, 1.5, darker(c, 0.4));
    ellipse(cr, p.x, p.y, r * 0.55, r * 0.55);
    setColor(cr, hex(0xffe066));
    cairo_fill(cr);
  };
  switch (kind) {
    case SideClips:
      for (int k = 0; k < 2; ++k) {
        const Pt p = onHair(kPi * (0.16 + 0.09 * k), -16);
        // Saved per clip: each one is moved and turned on its own, and without it the second would
        // be placed relative to the first.
        Saved r(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, 0.5 + 0.3 * k);
        roundedRect(cr, -30, -9, 60, 18, 8);
        fillPreserve(cr, l.main);
        strokeLine(cr, 2.5, darker(l.main, 0.5));
        heartPath(cr, 0, 0, 20);
        setColor(cr, l.second);
        cairo_fill(cr);
      }
      break;
    case Tiara: {
      // Points along the hair between the crown zone's sides, the middle one the tallest.
      const int n = 9;
      std::vector<Pt> base;
      for (int k = 0; k <= n; ++k) {
        const double x = kCrownZoneL + 8 + (kCrownZoneR - kCrownZoneL - 16) * k / n;
        const double dx = (x - kHairCap.x) / kHairCapRx;
        // The height of the hair ellipse above x, less 8. The root needs dx within -1 to 1, so the
        // crown zone, less its 8-unit margins, must not be wider than the hair cap.
        base.push_back({x, kHairCap.y + kHairCapRy * std::sqrt(1 - dx * dx) - 8});
      }
      cairo_move_to(cr, base[0].x, base[0].y);
      for (int k = 0; k < n; ++k) {
        const Pt a = base[static_cast<std::size_t>(k)], b = base[static_cast<std::size_t>(k + 1)];
        // Peaks of 22, 14, 22, 14, 34, 14, 22, 14 and 22. The row is symmetrical with one tallest
        // peak in the middle only because n is odd and n / 2 = 4 picks the fifth.
        const double h = k == n / 2 ? 34 : (k % 2 ? 14 : 22);
        // Each peak stands midway between two base points and is cut off 10 units below the zone's
        // top, since anything higher could show above a hat's crown.
        cairo_line_to(cr, (a.x + b.x) / 2, std::min((a.y + b.y) / 2 + h, kCrownZoneTop - 10));
        cairo_line_to(cr, b.x, b.y);
      }
      // Going back along the same points 14 lower closes the outline and gives the tiara its band;
      // without it the peaks would stand on a straight line across the forehead.
      for (int k = n; k >= 0; --k) cairo_line_to(cr, base[static_cast<std::size_t>(k)].x, base[static_cast<std::size_t>(k)].y - 14);
      cairo_close_path(cr);
      fillPreserve(cr, l.main);
      strokeLine(cr, 3, darker(l.main, 0.45));
      gem(cr, kHairCap.x, kHairCap.y + kHairCapRy - 6, 13, l.second);
      break;
    }
    case SideBow:
      drawBow(cr, 632, 2478, 52, l.second);
      break;
    case FlowerCrown:
      for (int k = 0; k < 9; ++k) {
        // Nine flowers from 18 to 162 degrees in steps of 18, which puts the fifth exactly on top.
        const Pt p = onHair(kPi * (0.1 + 0.8 * k / 8.0), -14);
        flowerAt(p, 11, (k % 2) ? l.second : hex(0xff8fb8));
      }
      break;
    case Headband: {
      // The path is laid once for each pass because stroking uses it up. The widths 28 and 20
      // leave a dark rim of 4 units on both sides of the band.
      for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k <= 24; ++k) {
          const Pt p = onHair(kPi * (0.12 + 0.76 * k / 24.0), -16);
          if (k == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
        }
        strokeLine(cr, pass == 0 ? 28 : 20, pass == 0 ? darker(l.second, 0.45) : l.second);
      }
      break;
    }
    case StarClips:
      for (int k = 0; k < 3; ++k) {
        const Pt p = onHair(kPi * (0.22 + 0.09 * k), -18);
        star(cr, p.x, p.y, 20, 8, 5, 0.2 * k);
        fillPreserve(cr, k == 1 ? l.second : l.main);
        strokeLine(cr, 2.5, darker(l.main, 0.5));
      }
      break;
    case EarFlower: {
      const Pt p{652, 2380};
      for (double s : {-1.0, 1.0}) {
        ellipse(cr, p.x + s * 26, p.y - 24, 18, 9);
        fillPreserve(cr, hex(0x5cb85c));
        strokeLine(cr, 1.5, hex(0x2f7a2f));
      }
      // Pale colours are swapped for pink, as petals close to white would hardly stand out. The
      // limit of 2.6 is lower than the necklace's 2.7, and the palette's silver, at 2.604, falls
      // just above it, so silver and white are both replaced.
      flowerAt(p, 18, l.second.r + l.second.g + l.second.b > 2.6 ? hex(0xff6fa8) : l.second);
      break;
    }
    case Butterflies:
      // Three butterflies settled down the right side of the hair, the biggest on top.
      for (int k = 0; k < 3; ++k) {
        // Places at 54, 32.4 and 10.8 degrees with radii of 30, 24 and 18, from the top downwards.
        const Pt p = onHair(kPi * (0.3 - 0.12 * k), -20);
        const double r = 30 - 6 * k;
        Saved t(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, -0.4 - 0.25 * k);
        for (double side : {-1.0, 1.0}) {
          ellipse(cr, side * r * 0.62, r * 0.32, r * 0.62, r * 0.5);
          ellipse(cr, side * r * 0.46, -r * 0.38, r * 0.42, r * 0.36);
        }
        fillPreserve(cr, k == 1 ? l.second : l.main);
        strokeLine(cr, 2.5, darker(l.main, 0.5));
        roundedRect(cr, -4, -r * 0.7, 8, r * 1.4, 4);
        fillPreserve(cr, darker(l.main, 0.45));
        // Filling the body kept its path. It is dropped so that the next butterfly's wings do not
        // begin with this body in the same path and fill it in their colour.
        cairo_new_path(cr);
      }
      break;
    case TopBow: {
      // A big ribbon bow on the crown, inside the zone a hat's crown covers.
      const double y = kHairCap.y + kHairCapRy - 30;
      // Uses the second colour unless it is nearly white, silver included, and then falls back on
      // the main one.
      drawBow(cr, kHairCap.x, y, 46, l.second.r + l.second.g + l.second.b > 2.6 ? l.main : l.second);
      break;
    }
    default:  // pearl pins along the left side
      for (int k = 0; k < 4; ++k) {
        // Four pins from about 119 to 157 degrees, that is from just left of the top down the left
        // side.
        const Pt p = onHair(kPi * (0.66 + 0.07 * k), -18);
        bead(cr, p.x, p.y, 9, hex(0xfaf6ee));
      }
      break;
  }
}

}  // namespace contentgen
