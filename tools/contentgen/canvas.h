// Drawing helpers over Cairo: colours, image surfaces, PNG bytes, shapes, fills with patterns,
// text in the game's bundled fonts, and a few small pictograms shared by many recipes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace contentgen {

// Angles in the recipes are radians.
inline constexpr double kPi = std::numbers::pi;

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

Rgba hex(std::uint32_t rgb, double alpha = 1.0);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);  // towards white
Rgba darker(const Rgba& c, double t);   // towards black
Rgba withAlpha(const Rgba& c, double a);
// A named UI colour ("pink", "purple", "teal", "green", "red", "gold", "white", "dark", ...).
Rgba named(const std::string& name);

// An ARGB32 image surface with its drawing context; the pixels start transparent.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] cairo_t* cr() const { return cr_; }
  [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
  // PNG file bytes; Cairo writes no time stamp, so equal pixels give equal bytes.
  [[nodiscard]] std::string png() const;

 private:
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Scope guard for cairo_save / cairo_restore.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

// Makes user space the game's: origin at the lower-left corner, y up, for an image of height h.
void yUp(cairo_t* cr, double height);
// Maps the parent-space box centred at (cx, cy) of size (w, h) onto the whole surface, y up:
// an item image drawn in its parent's units.
void boxOf(cairo_t* cr, double cx, double cy, double w, double h);

void setColor(cairo_t* cr, const Rgba& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);  // y-up user space
void fillPreserve(cairo_t* cr, const Rgba& c);
void strokeLine(cairo_t* cr, double width, const Rgba& c);  // strokes and clears the path
// Vertical gradient over [y0, y1] of the current path, kept (preserve).
void fillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& from,
                  const Rgba& to);

// Surface patterns drawn inside the current clip over the given box (user units).
enum class Pattern { Plain, Stripes, Dots, Checks, Floral, Hearts, Stars, Zigzag, Ombre, Sparkle };
Pattern patternFor(int index);
void drawPattern(cairo_t* cr, Pattern p, double x0, double y0, double x1, double y1,
                 const Rgba& base, const Rgba& second, double scale);
// Fills the current path with base colour, pattern, soft shading and an outline, then clears it.
void fillGarment(cairo_t* cr, Pattern p, const Rgba& base, const Rgba& second, double scale,
                 double outline = 3.0);

// A garment or accessory outline made of several pieces (a bodice, sleeves, legs...) that is
// filled as one: the pattern runs across the pieces and the outline shows only round the
// outside. Add pieces by building a path and calling add().
class Shape {
 public:
  explicit Shape(cairo_t* cr) : cr_(cr) {}
  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;
  void add();  // takes the current path as one piece and clears it
  [[nodiscard]] bool empty() const { return pieces_.empty(); }
  [[nodiscard]] cairo_t* context() const { return cr_; }
  void paint(Pattern p, const Rgba& base, const Rgba& second, double scale, double outline = 3.0);
  void paintSolid(const Rgba& color, double outline = 0, const Rgba& outlineColor = {});
  // Runs `draw` with what it paints kept inside the pieces: shading, folds and weave laid over
  // a painted shape.
  void overlay(const std::function<void()>& draw) const;
  // Runs `draw` once per piece, clipped to it, with the piece as the current path and its box.
  void overlayPieces(const std::function<void(double x0, double y0, double x1, double y1)>& draw) const;
  // Fills every piece with the current source (an alpha mask when drawn into an alpha group).
  void fillPieces() const;
  // The box round every piece.
  void extents(double& x0, double& y0, double& x1, double& y1) const;

 private:
  cairo_t* cr_;
  std::vector<cairo_path_t*> pieces_;
};

// A smooth limb (or strap, or sleeve) through the points with the given widths, as a closed path;
// the last end is round or cut straight across.
struct LimbPoint {
  double x, y, width;
};
void limbPath(cairo_t* cr, const std::vector<LimbPoint>& pts, bool roundEnd = true);

// Text in the bundled fonts, centred on a user-space point, upright whatever the transform.
enum class Font { Heavy, Round, Sans };
struct TextStyle {
  double size = 24;
  Rgba color = {1, 1, 1, 1};
  Font font = Font::Heavy;
  double outline = 0;  // outline width in pixels, 0 for none
  Rgba outlineColor = {0, 0, 0, 0.6};
  bool shadow = false;
};
// Loads the font files once for the whole run; returns false when one is missing.
bool loadFonts();
void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// Width of the text in pixels at that style's size.
double textWidth(const std::string& text, const TextStyle& style);
// The largest size not above style.size at which the text fits maxWidth pixels.
double fitTextSize(const std::string& text, const TextStyle& style, double maxWidth);

// Small pictograms centred on (cx, cy) with the given size, y-up user space:
// "coin", "clock", "video", "back", "info", "plus", "close", "gear", "pencil", "check",
// "lock", "hanger", "dress", "lipstick", "star", "heart", "swap", "play".
void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              const Rgba& color);

// A ribbon bow of two loops round a knot centred at (cx, cy), y-up user space.
void drawBow(cairo_t* cr, double cx, double cy, double size, const Rgba& color);

// Scales `src` to fit the box (x, y, w, h) of user space, keeping its aspect, centred.
void paintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h);
// Box of the pixels with alpha above the threshold; empty when all are transparent.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, y down
  [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
};
PixelBox opaqueBox(cairo_surface_t* s, int alphaThreshold = 8);

// A small deterministic hash for choosing shapes and colours from item numbers.
std::uint32_t mixBits(std::uint32_t a, std::uint32_t b = 0);

}  // namespace contentgen
