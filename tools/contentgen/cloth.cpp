/*
 * Lays cloth detail over garments that are already filled: weave, edge shading, folds, streaks of
 * light, seams, and prints that widen towards the hem. finishCloth draws the fabric's weave inside
 * the shape's clip, then puts light on the upper left edges and shade on the lower right ones.
 * Folds and sheens are limbPath outlines filled in narrowing translucent passes, so that they
 * build up softly towards the middle. Nothing is kept between calls, and the scatter comes from
 * hashed integers, so it repeats exactly. Coordinates are y up: y1 is the top of a box.
 */
#include "cloth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace contentgen {
namespace {


// The alpha given here replaces c.a instead of multiplying it.
void setRgba(cairo_t* cr, const Rgba& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// A number in [0, 1) from two integers, the same on every run.
double noise(std::uint32_t a, std::uint32_t b) { return (mixBits(a, b) & 0xffff) / 65536.0; }

// One repeat of a fabric's weave, `w` x `h` user units, drawn by `motif` into a small picture
// laid over the box as a repeating pattern: a weave costs one fill however large the
// garment.
template <class Motif>
void tiled(cairo_t* cr, double w, double h, double x0, double y0, double x1, double y1, Motif motif) {
  // Tile pixels per user unit: a little finer than the picture's, so that the weave stays crisp.
  double sx = 1, sy = 0;
  cairo_user_to_device_distance(cr, &sx, &sy);
  // The transformed unit vector's length is the scale, even when the axes are flipped; the clamp
  // bounds the tile's size at extreme scales.
  const double kPx = std::clamp(1.5 * std::hypot(sx, sy), 0.25, 3.0);
  Surface tile(std::max(1, static_cast<int>(std::lround(w * kPx))), std::max(1, static_cast<int>(std::lround(h * kPx))));
  cairo_t* t = tile.cr();
  // Scales by the rounded pixel size, not by kPx, so that one repeat fills the tile exactly and no
  // seam shows. At device scale 1 a 7 x 14 motif wants 10.5 x 21 pixels, gets 11 x 21, and is
  // stretched by 11/7 across.
  cairo_scale(t, tile.width() / w, tile.height() / h);
  // The motif is drawn three times across each edge, so that lines crossing it wrap.
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      Saved s(t);
      cairo_translate(t, i * w, j * h);
      motif(t);
    }
  }
  cairo_surface_flush(tile.surface());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile.surface());
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  // A pattern matrix maps user space to tile pixels. The translation added next acts first, so
  // (x0, y0) lands on the tile's corner and the weave starts at the box's corner.
  cairo_matrix_init_scale(&m, tile.width() / w, tile.height() / h);
  cairo_matrix_translate(&m, -x0, -y0);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

// Paints over the whole box and relies on the caller's clip to keep it inside the garment. Every
// layer is translucent, so the base colour and print below still show; u scales the thread sizes.
void weave(cairo_t* cr, Fabric fabric, const Rgba& base, double x0, double y0, double x1, double y1, double u) {
  const Rgba shade = darker(base, 0.55), light = lighter(base, 0.7);
  switch (fabric) {
    case Fabric::Cotton:
      break;
    case Fabric::Denim:
      // Twill: fine light diagonals with darker ones between them.
      tiled(cr, 7 * u, 14 * u, x0, y0, x1, y1, [&](cairo_t* t) {
        cairo_move_to(t, 0, 0);
        cairo_line_to(t, 7 * u, 14 * u);
        cairo_set_line_width(t, 2.2 * u);
        setRgba(t, light, 0.16);
        cairo_stroke(t);
        // This line leaves the tile at the right edge halfway up; the copy drawn one tile to the
        // left supplies the rest.
        cairo_move_to(t, 3.5 * u, 0);
        cairo_line_to(t, 10.5 * u, 14 * u);
        cairo_set_line_width(t, 1.6 * u);
        setRgba(t, shade, 0.12);
        cairo_stroke(t);
      });
      break;
    case Fabric::Knit:
      // Columns of little V stitches.
      tiled(cr, 16 * u, 13 * u, x0, y0, x1, y1, [&](cairo_t* t) {
        const double w = 16 * u, h = 13 * u;
        cairo_move_to(t, w * 0.08, h * 1.0);
        cairo_line_to(t, w * 0.5, h * 0.3);
        cairo_line_to(t, w * 0.92, h * 1.0);
        cairo_set_line_width(t, 2.4 * u);
        setRgba(t, shade, 0.16);
        cairo_stroke(t);
        cairo_move_to(t, 0, 0);
        cairo_line_to(t, 0, h);
        cairo_set_line_width(t, 2 * u);
        setRgba(t, shade, 0.12);
        cairo_stroke(t);
      });
      break;
    case Fabric::Satin: {
      // Long soft streaks down the drape, a few of them bright.
      const int n = std::max(3, static_cast<int>((x1 - x0) / (70 * u)));
      for (int k = 0; k < n; ++k) {
        // Each streak stays in the middle 40% of its own slot, so neighbours vary without
        // bunching. In a box 350 wide with u = 1 there are 5 slots of 70, and the first streak
        // lies 21 to 49 from x0.
        const double x = x0 + (x1 - x0) * (k + 0.3 + 0.4 * noise(static_cast<std::uint32_t>(k), 11)) / n;
        const double w = (26 + 30 * noise(static_cast<std::uint32_t>(k), 5)) * u;
        const double a = k % 3 == 1 ? 0.42 : 0.22;
        sheen(cr, {{x - 6 * u, y1, w * 0.5}, {x, (y0 + y1) / 2, w}, {x + 8 * u, y0, w * 1.2}}, a);
      }
      break;
    }
    case Fabric::Leather: {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y0);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.10);
      cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, shade.r, shade.g, shade.b, 0.25);
      cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case Fabric::Tulle: {
      // Layers of net: paler towards the hem where more of them lie over each other, the
      // finest net of diamonds over all.
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y0);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.08);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.32);
      cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      tiled(cr, 6 * u, 10 * u, x0, y0, x1, y1, [&](cairo_t* t) {
        cairo_move_to(t, 0, 0);
        cairo_line_to(t, 6 * u, 10 * u);
        cairo_move_to(t, 6 * u, 0);
        cairo_line_to(t, 0, 10 * u);
        // Both diagonals go into one stroke, so their crossings are no brighter than the threads.
        cairo_set_line_width(t, 1.1 * u);
        setRgba(t, lighter(base, 0.85), 0.14);
        cairo_stroke(t);
      });
      break;
    }
    case Fabric::Wool:
      // Flecks of yarn in random directions, lighter and darker than the cloth.
      tiled(cr, 96 * u, 96 * u, x0, y0, x1, y1, [&](cairo_t* t) {
        for (int pass = 0; pass < 2; ++pass) {
          std::uint32_t k = 0;
          // The small slack stops rounding from adding a ninth row or column to the 8 x 8 cells.
          for (double y = 0; y < 96 * u - 1e-6; y += 12 * u) {
            for (double x = 0; x < 96 * u - 1e-6; x += 12 * u) {
              ++k;
              // Both passes number the cells alike: the first draws the dark flecks, the second
              // the light ones, where k is a multiple of 3. That gives 43 dark and 21 light of 64.
              if ((k % 3 != 0) != (pass == 0)) continue;
              const double a = noise(k, 1) * kPi, l = (4 + 6 * noise(k, 2)) * u;
              const double px = x + 12 * u * noise(k, 3), py = y + 12 * u * noise(k, 4);
              cairo_move_to(t, px - std::cos(a) * l, py - std::sin(a) * l);
              cairo_line_to(t, px + std::cos(a) * l, py + std::sin(a) * l);
            }
          }
          cairo_set_line_width(t, 2.6 * u);
          setRgba(t, pass == 0 ? shade : light, pass == 0 ? 0.22 : 0.35);
          cairo_stroke(t);
        }
      });
      break;
  }
}

// The region of the current piece (the clip) outside the piece's path moved by (dx, dy).
void rim(cairo_t* cr, cairo_path_t* piece, double dx, double dy, double x0, double y0, double x1, double y1) {
  cairo_new_path(cr);
  // With the even-odd rule this rectangle turns the moved piece into a hole. Its 200-unit margin
  // must exceed the shift, or the rectangle's own edge would show inside the clip.
  cairo_rectangle(cr, x0 - 200, y0 - 200, x1 - x0 + 400, y1 - y0 + 400);
  {
    Saved s(cr);
    cairo_translate(cr, dx, dy);
    // Points are transformed as they are appended, so the path keeps its shift after the restore.
    cairo_append_path(cr, piece);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

// Call it after the shape is painted, with a unit above zero. With `whole`, only the outline of
// the joined pieces is shaded, so no seams show between them; otherwise each piece is rounded by
// itself.
void finishCloth(const Shape& shape, Fabric fabric, const Rgba& base, double unit, bool whole) {
  cairo_t* cr = shape.context();
  double bx0, by0, bx1, by1;
  shape.extents(bx0, by0, bx1, by1);
  shape.overlay([&] { weave(cr, fabric, base, bx0, by0, bx1, by1, unit); });
  const Rgba shade = darker(base, 0.6);
  const double gloss = fabric == Fabric::Satin || fabric == Fabric::Leather ? 1.6 : 1.0;
  if (whole) {
    // The outline's rims: the shape less itself moved, as alpha masks.
    const double d = std::clamp(std::min(bx1 - bx0, by1 - by0) * 0.05, 3 * unit, 16 * unit);
    // Moved right and down, the copy uncovers the upper left rim; moved left and up, the lower
    // right one. Filling the pieces into one mask merges their overlaps, which an even-odd path
    // could not do.
    auto rimOfWhole = [&](double dx, double dy, const Rgba& c, double alpha) {
      cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
      setColor(cr, {1, 1, 1, 1});
      shape.fillPieces();
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
      {
        Saved s(cr);
        cairo_translate(cr, dx, dy);
        shape.fillPieces();
      }
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_pattern_t* m = cairo_pop_group(cr);
      // Popping the group restores the earlier source, so the rim's colour has to be set after it.
      setRgba(cr, c, alpha);
      cairo_mask(cr, m);
      cairo_pattern_destroy(m);
    };
    shape.overlay([&] {
      for (int k = 1; k <= 3; ++k) {
        rimOfWhole(d * k * 0.7, -d * k * 0.7, {1, 1, 1, 1}, 0.06 * gloss);
        rimOfWhole(-d * k, d * k, shade, 0.09);
      }
    });
    return;
  }
  shape.overlayPieces([&](double x0, double y0, double x1, double y1) {
    // The loops below replace the current path, so the piece is copied first and freed at the end.
    cairo_path_t* piece = cairo_copy_path(cr);
    const double d = std::clamp(std::min(x1 - x0, y1 - y0) * 0.05, 3 * unit, 16 * unit);
    // Soft darkening at every edge: the piece turns away from the eye there.
    for (int k = 1; k <= 3; ++k) {
      cairo_new_path(cr);
      cairo_append_path(cr, piece);
      // Half of each stroke falls outside the clip. For a 200 x 400 piece with unit 1, d is 10 and
      // the shading reaches 11, 22 and 33 inwards.
      cairo_set_line_width(cr, d * 2.2 * k);
      setRgba(cr, shade, 0.07);
      cairo_stroke(cr);
    }
    for (int k = 1; k <= 3; ++k) {
      setRgba(cr, {1, 1, 1, 1}, 0.06 * gloss);
      rim(cr, piece, d * k * 0.7, -d * k * 0.7, x0, y0, x1, y1);
      setRgba(cr, shade, 0.08);
      rim(cr, piece, -d * k, d * k, x0, y0, x1, y1);
    }
    cairo_path_destroy(piece);
  });
}

// Fewer than two points give no direction, so nothing is drawn.
void fold(cairo_t* cr, const Rgba& base, const std::vector<LimbPoint>& line, double depth) {
  if (line.size() < 2) return;
  const Rgba shade = darker(base, 0.6), light = lighter(base, 0.75);
  // The lit ridge beside the fold, on its left (in the direction of the line).
  std::vector<LimbPoint> ridge;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const LimbPoint& a = line[i == 0 ? 0 : i - 1];
    const LimbPoint& b = line[std::min(i + 1, line.size() - 1)];
    // The direction runs from the previous point to the next, or along the single neighbouring
    // segment at an end. Coinciding points give a zero normal, leaving the ridge on the fold.
    double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::max(1e-9, std::hypot(dx, dy));
    dx /= len, dy /= len;
    const LimbPoint& p = line[i];
    // At width 20 the fold reaches 10 from its centre line and the ridge covers 9.5 to 20.5, so
    // the two just overlap without a gap.
    ridge.push_back({p.x - dy * p.width * 0.75, p.y + dx * p.width * 0.75, p.width * 0.55});
  }
  // The passes add up where they overlap: at depth 1 the core reaches about 32% shade.
  for (double k : {1.0, 0.62, 0.3}) {
    std::vector<LimbPoint> s = line, r = ridge;
    for (auto& p : s) p.width *= k;
    for (auto& p : r) p.width *= k;
    limbPath(cr, s);
    setRgba(cr, shade, 0.12 * depth);
    cairo_fill(cr);
    limbPath(cr, r);
    setRgba(cr, light, 0.08 * depth);
    cairo_fill(cr);
  }
}

void fold(cairo_t* cr, const Rgba& base, double x0, double y0, double x1, double y1, double width, double depth,
          double bow) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::max(1e-9, std::hypot(dx, dy));
  const double nx = -dy / len, ny = dx / len;
  std::vector<LimbPoint> line;
  for (double t : {0.0, 0.2, 0.45, 0.7, 1.0}) {
    // The bow is zero at both ends and pushes the middle to the left of the direction of travel; a
    // negative value bends it right.
    const double b = bow * std::sin(t * kPi);
    // Tapered at both ends, widest a little past the start (where cloth gathers).
    const double w = width * std::pow(std::sin(std::clamp(t, 0.04, 0.96) * kPi), 0.7);
    // The clamp on t leaves about 23% of the width at the tips.
    line.push_back({x0 + dx * t + nx * b, y0 + dy * t + ny * b, w});
  }
  fold(cr, base, line, depth);
}

// The three passes stack to slightly less than alpha in the core: 0.42 gives about 0.36.
void sheen(cairo_t* cr, const std::vector<LimbPoint>& line, double alpha) {
  for (double k : {1.0, 0.6, 0.25}) {
    std::vector<LimbPoint> s = line;
    for (auto& p : s) p.width *= k;
    limbPath(cr, s);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha / 3);
    cairo_fill(cr);
  }
}

// Build the path first; strokeLine uses it up. The dash must be above zero, as cairo rejects an
// all-zero pattern, and butt caps keep the gaps open.
void stitches(cairo_t* cr, const Rgba& thread, double width, double dash) {
  Saved s(cr);
  const double pattern[] = {dash, dash * 0.7};
  cairo_set_dash(cr, pattern, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, width, thread);
}

// Redraws the group in strips one device pixel thick, each moved and scaled along x by what `at`
// returns for its middle. Strips on the pixel grid meet without antialiased seams. The caller
// still owns the group.
void paintInStrips(cairo_t* cr, cairo_pattern_t* group, bool rows, double a, double b, double c0, double c1,
                   const std::function<Strip(double)>& at) {
  // The strips' span in device pixels (no rotation: the user axes are the device's, maybe flipped).
  double ua = a, va = a, ub = b, vb = b, zero = 0, zero2 = 0;
  if (rows) {
    cairo_user_to_device(cr, &zero, &va);
    cairo_user_to_device(cr, &zero2, &vb);
  } else {
    cairo_user_to_device(cr, &ua, &zero);
    cairo_user_to_device(cr, &ub, &zero2);
  }
  const double d0 = rows ? std::min(va, vb) : std::min(ua, ub), d1 = rows ? std::max(va, vb) : std::max(ua, ub);
  // A span from 10.3 to 13.6 gives strips 10 to 13; the first and last are then cut back to a and
  // b.
  for (int j = static_cast<int>(std::floor(d0)); j < static_cast<int>(std::ceil(d1)); ++j) {
    double px0 = j, py0 = j, px1 = j + 1, py1 = j + 1;
    double lo, hi;
    if (rows) {
      double x = 0, x2 = 0;
      cairo_device_to_user(cr, &x, &py0);
      cairo_device_to_user(cr, &x2, &py1);
      lo = std::max(std::min(py0, py1), std::min(a, b)), hi = std::min(std::max(py0, py1), std::max(a, b));
    } else {
      double y = 0, y2 = 0;
      cairo_device_to_user(cr, &px0, &y);
      cairo_device_to_user(cr, &px1, &y2);
      lo = std::max(std::min(px0, px1), std::min(a, b)), hi = std::min(std::max(px0, px1), std::max(a, b));
    }
    if (hi <= lo) continue;
    const Strip st = at((lo + hi) / 2);
    Saved strip(cr);
    if (rows)
      cairo_rectangle(cr, c0, lo, c1 - c0, hi - lo);
    else
      cairo_rectangle(cr, lo, c0, hi - lo, c1 - c0);
    // Clip before transforming, so that the strip stays put while its content moves; set the
    // source afterwards, because it takes the transform current at that moment. A point x lands at
    // to + scale * (x - from).
    cairo_clip(cr);
    cairo_translate(cr, st.to, 0);
    cairo_scale(cr, st.scale, 1);
    cairo_translate(cr, -st.from, 0);
    cairo_set_source(cr, group);
    cairo_paint(cr);
  }
}

// Above topY the print is copied unchanged; below, it widens about centreAt(y) in x only, so its
// rows keep their height.
void fannedPrint(cairo_t* cr, const std::function<void()>& print, double topY, double hemY, double topHalf,
                 double hemHalf, const std::function<double(double)>& centreAt, double x0, double x1) {
  cairo_push_group(cr);
  print();
  cairo_pattern_t* group = cairo_pop_group(cr);
  // Half widths of 100 and 150 give 1.5, hence 1.25 halfway down; a hem of 300 is held to 1.7.
  const double spread = std::clamp(hemHalf / std::max(topHalf, 1.0), 1.0, 1.7);
  {
    Saved above(cr);
    cairo_rectangle(cr, x0, topY, x1 - x0, 4000);
    cairo_clip(cr);
    cairo_set_source(cr, group);
    cairo_paint(cr);
  }
  paintInStrips(cr, group, true, hemY - 200, topY, x0, x1, [&](double y) {
    // Zero at topY, so the widened part joins the unchanged one without a step; it stays at 1
    // through the 200 units below the hem.
    const double u = std::clamp((topY - y) / std::max(1.0, topY - hemY), 0.0, 1.0);
    const double c = centreAt(y);
    return Strip{c, c, 1 + (spread - 1) * u};
  });
  cairo_pattern_destroy(group);
}

}  // namespace contentgen
