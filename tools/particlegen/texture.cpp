/*
 * Draws a named shape into a square RGBA buffer and encodes such buffers as PNG in memory. Shapes
 * are functions over a plane running from -1 to 1: soft ones return an opacity directly, hard ones
 * only say inside or outside and are wrapped to return a coverage fraction. Drawing can then
 * sample both kinds the same way, once per pixel centre. Encoding is a separate step that turns
 * libpng's error jumps into exceptions.
 */
#include "texture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace particlegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Coverage of a point (x, y in -1..1, y up) by a hard-edged shape.
using Inside = std::function<bool(double, double)>;
// Opacity of a point for a soft shape.
using Soft = std::function<double(double, double)>;

bool insideStar(double x, double y) {
  // Five points, point up; outer radius 0.95, inner 0.4.
  std::array<double, 20> v{};
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 0.95 : 0.4;
    // Corners are 36 degrees apart starting at 90, so even ones are tips and odd ones are notches;
    // x and y sit side by side in v.
    const double a = kPi / 2 + i * kPi / 5;
    v[static_cast<std::size_t>(2 * i)] = r * std::cos(a);
    v[static_cast<std::size_t>(2 * i + 1)] = r * std::sin(a);
  }
  bool in = false;
  // j trails i by one and starts at 9, which closes the outline from the last corner to the first.
  for (std::size_t i = 0, j = 9; i < 10; j = i++) {
    const double xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
    // Flips once for each edge crossed by a ray going right; an odd count means inside. The first
    // test also ensures yi and yj differ, so the division cannot be by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

bool insideHeart(double x, double y) {
  // Scaling and shifting fit the curve to the square: its bottom tip at hy = -1 falls on y = -1.
  const double hx = x * 1.15, hy = y * 1.15 + 0.15;
  const double a = hx * hx + hy * hy - 1;
  return a * a * a - hx * hx * hy * hy * hy <= 0;
}

bool insideSquare(double x, double y) {
  // Confetti: a slightly rounded rectangle, wider than tall.
  const double dx = std::max(std::abs(x) - 0.75, 0.0), dy = std::max(std::abs(y) - 0.45, 0.0);
  // dx and dy measure how far the point lies beyond an inner box, so corners are arcs of radius
  // 0.15. The point (0.9, 0.6) gives 0.045 against 0.0225 and is outside.
  return std::abs(x) <= 0.9 && std::abs(y) <= 0.6 && dx * dx + dy * dy <= 0.15 * 0.15;
}

double softDot(double x, double y) {
  const double r = std::sqrt(x * x + y * y);
  // Squaring makes the fade level off at the rim, so no edge shows; r = 0.5 gives 0.5625.
  return r >= 1 ? 0 : std::pow(1 - r * r, 2.0);
}

double sparkle(double x, double y) {
  // A four-point flare (an astroid) over a small glow.
  const double ax = std::abs(x), ay = std::abs(y);
  const double astroid = std::pow(ax, 2.0 / 3.0) + std::pow(ay, 2.0 / 3.0);
  // Points on an axis stay lit far out while diagonals go dark early: (0.5, 0) gives about 0.23,
  // (0.5, 0.5) gives 0.
  const double flare = astroid >= 1 ? 0 : std::pow(1 - astroid, 1.5);
  // The glow ends at radius 1 / 2.2, about 0.45. At the centre the sum is 1.5, hence the cap.
  return std::min(1.0, flare + 0.5 * softDot(x * 2.2, y * 2.2));
}

double ring(double x, double y) {
  const double r = std::sqrt(x * x + y * y);
  // The band is centred on radius 0.7 and fades out at 0.48 and 0.92, inside the square.
  const double d = std::abs(r - 0.7) / 0.22;
  return d >= 1 ? 0 : std::pow(1 - d * d, 2.0);
}

// Hard shapes are sampled 4 x 4 per pixel for smooth edges.
Soft supersampled(Inside inside, int size) {
  return [inside, size](double x, double y) {
    // A quarter of a pixel's width. The offsets of -1.5 to 1.5 steps spread the samples evenly
    // around the pixel centre.
    const double step = 2.0 / size / 4;
    int hits = 0;
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        hits += inside(x + (i - 1.5) * step, y + (j - 1.5) * step) ? 1 : 0;
      }
    }
    return hits / 16.0;
  };
}

}  // namespace

std::vector<unsigned char> drawShape(const std::string& shape, int size) {
  if (size < 4 || size > 256) throw std::runtime_error("texture size must be 4..256");
  Soft alpha;
  if (shape == "dot")
    alpha = softDot;
  else if (shape == "sparkle")
    alpha = sparkle;
  else if (shape == "ring")
    alpha = ring;
  else if (shape == "star")
    alpha = supersampled(insideStar, size);
  else if (shape == "heart")
    alpha = supersampled(insideHeart, size);
  else if (shape == "square")
    alpha = supersampled(insideSquare, size);
  else
    throw std::runtime_error("unknown texture shape \"" + shape + "\"");

  // Everything starts as opaque white and only alpha is rewritten, so even fully transparent
  // pixels keep white colour.
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 255);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const double x = (px + 0.5) / size * 2 - 1;
      // Row 0 is the top of the image while y points up, hence the flip: at size 4 the first row
      // samples y = 0.75.
      const double y = 1 - (py + 0.5) / size * 2;
      const double a = std::clamp(alpha(x, y), 0.0, 1.0);
      rgba[(static_cast<std::size_t>(py) * size + px) * 4 + 3] =
          static_cast<unsigned char>(std::lround(a * 255));
    }
  }
  return rgba;
}

std::vector<unsigned char> encodePng(const std::vector<unsigned char>& rgba, int width,
                                     int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("the PNG writer could not start");
  }
  // Both vectors are constructed before setjmp, so an error jump back to it does not skip their
  // construction, and the throw there destroys them normally.
  std::vector<unsigned char> out;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows point straight into rgba, which must hold at least width * height * 4 bytes.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4);
  }
  // Returns 0 when first reached; a libpng error in the calls below comes back here with a nonzero
  // value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("the PNG writer failed");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto* sink = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
        sink->insert(sink->end(), data, data + length);
      },
      nullptr);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace particlegen
