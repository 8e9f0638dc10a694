#include "cloth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace contentgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void setRgba(cairo_t* cr, const Rgba& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// A number in [0, 1) from two integers, the same on every run.
double noise(std::uint32_t a, std::uint32_t b) { return (mixBits(a, b) & 0xffff) / 65536.0; }

// Straight lines across the box at `angle` (radians from the x axis), `step` apart.
void hatch(cairo_t* cr, double x0, double y0, double x1, double y1, double angle, double step) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::hypot(x1 - x0, y1 - y0) / 2 + step;
  const double dx = std::cos(angle), dy = std::sin(angle);
  for (double o = -r; o <= r; o += step) {
    const double px = cx - dy * o, py = cy + dx * o;
    cairo_move_to(cr, px - dx * r, py - dy * r);
    cairo_line_to(cr, px + dx * r, py + dy * r);
  }
}

void weave(cairo_t* cr, Fabric fabric, const Rgba& base, double x0, double y0, double x1, double y1, double u) {
  const Rgba shade = darker(base, 0.55), light = lighter(base, 0.7);
  switch (fabric) {
    case Fabric::Cotton:
      break;
    case Fabric::Denim:
      // Twill: fine light diagonals with darker ones between them.
      hatch(cr, x0, y0, x1, y1, 1.15, 7 * u);
      cairo_set_line_width(cr, 2.2 * u);
      setRgba(cr, light, 0.16);
      cairo_stroke(cr);
      hatch(cr, x0 + 3.5 * u, y0, x1 + 3.5 * u, y1, 1.15, 7 * u);
      cairo_set_line_width(cr, 1.6 * u);
      setRgba(cr, shade, 0.12);
      cairo_stroke(cr);
      break;
    case Fabric::Knit: {
      // Columns of little V stitches.
      const double w = 16 * u, h = 13 * u;
      for (double x = x0; x < x1 + w; x += w) {
        for (double y = y0; y < y1 + h; y += h) {
          cairo_move_to(cr, x - w * 0.42, y + h * 0.5);
          cairo_line_to(cr, x, y - h * 0.2);
          cairo_line_to(cr, x + w * 0.42, y + h * 0.5);
        }
      }
      cairo_set_line_width(cr, 2.4 * u);
      setRgba(cr, shade, 0.16);
      cairo_stroke(cr);
      for (double x = x0 + w / 2; x < x1 + w; x += w) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
      }
      cairo_set_line_width(cr, 2 * u);
      setRgba(cr, shade, 0.12);
      cairo_stroke(cr);
      break;
    }
    case Fabric::Satin: {
      // Long soft streaks down the drape, a few of them bright.
      const int n = std::max(3, static_cast<int>((x1 - x0) / (70 * u)));
      for (int k = 0; k < n; ++k) {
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
    case Fabric::Tulle:
      hatch(cr, x0, y0, x1, y1, kPi / 3, 6 * u);
      hatch(cr, x0, y0, x1, y1, 2 * kPi / 3, 6 * u);
      cairo_set_line_width(cr, 1.1 * u);
      setRgba(cr, lighter(base, 0.85), 0.14);
      cairo_stroke(cr);
      break;
    case Fabric::Wool: {
      // Flecks of yarn in random directions, lighter and darker than the cloth.
      const double step = 12 * u;
      std::uint32_t k = 0;
      for (double y = y0; y < y1; y += step) {
        for (double x = x0; x < x1; x += step) {
          ++k;
          const double a = noise(k, 1) * kPi, l = (4 + 6 * noise(k, 2)) * u;
          const double px = x + step * noise(k, 3), py = y + step * noise(k, 4);
          cairo_move_to(cr, px - std::cos(a) * l, py - std::sin(a) * l);
          cairo_line_to(cr, px + std::cos(a) * l, py + std::sin(a) * l);
          cairo_set_line_width(cr, 2.6 * u);
          setRgba(cr, k % 3 ? shade : light, k % 3 ? 0.22 : 0.35);
          cairo_stroke(cr);
        }
      }
      break;
    }
  }
}

// The region of the current piece (the clip) outside the piece's path moved by (dx, dy).
void rim(cairo_t* cr, cairo_path_t* piece, double dx, double dy, double x0, double y0, double x1, double y1) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x0 - 200, y0 - 200, x1 - x0 + 400, y1 - y0 + 400);
  {
    Saved s(cr);
    cairo_translate(cr, dx, dy);
    cairo_append_path(cr, piece);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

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
      setRgba(cr, c, alpha);
      cairo_mask(cr, m);
      cairo_pattern_destroy(m);
    };
    shape.overlay([&] {
      for (int k = 1; k <= 3; ++k) {
        rimOfWhole(d * k * 0.7, -d * k * 0.7, {1, 1, 1, 1}, 0.06 * gloss);
        rimOfWhole(-d * k, d * k, shade, 0.07);
        rimOfWhole(d * k, d * k, shade, 0.05);
        rimOfWhole(-d * k, -d * k, shade, 0.05);
      }
    });
    return;
  }
  shape.overlayPieces([&](double x0, double y0, double x1, double y1) {
    cairo_path_t* piece = cairo_copy_path(cr);
    const double d = std::clamp(std::min(x1 - x0, y1 - y0) * 0.05, 3 * unit, 16 * unit);
    // Soft darkening at every edge: the piece turns away from the eye there.
    for (int k = 1; k <= 3; ++k) {
      cairo_new_path(cr);
      cairo_append_path(cr, piece);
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

void fold(cairo_t* cr, const Rgba& base, const std::vector<LimbPoint>& line, double depth) {
  if (line.size() < 2) return;
  const Rgba shade = darker(base, 0.6), light = lighter(base, 0.75);
  // The lit ridge beside the fold, on its left (in the direction of the line).
  std::vector<LimbPoint> ridge;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const LimbPoint& a = line[i == 0 ? 0 : i - 1];
    const LimbPoint& b = line[std::min(i + 1, line.size() - 1)];
    double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::max(1e-9, std::hypot(dx, dy));
    dx /= len, dy /= len;
    const LimbPoint& p = line[i];
    ridge.push_back({p.x - dy * p.width * 0.75, p.y + dx * p.width * 0.75, p.width * 0.55});
  }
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
    const double b = bow * std::sin(t * kPi);
    // Tapered at both ends, widest a little past the start (where cloth gathers).
    const double w = width * std::pow(std::sin(std::clamp(t, 0.04, 0.96) * kPi), 0.7);
    line.push_back({x0 + dx * t + nx * b, y0 + dy * t + ny * b, w});
  }
  fold(cr, base, line, depth);
}

void sheen(cairo_t* cr, const std::vector<LimbPoint>& line, double alpha) {
  for (double k : {1.0, 0.6, 0.25}) {
    std::vector<LimbPoint> s = line;
    for (auto& p : s) p.width *= k;
    limbPath(cr, s);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha / 3);
    cairo_fill(cr);
  }
}

void stitches(cairo_t* cr, const Rgba& thread, double width, double dash) {
  Saved s(cr);
  const double pattern[] = {dash, dash * 0.7};
  cairo_set_dash(cr, pattern, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, width, thread);
}

}  // namespace contentgen
