/*
 * Provides the drawing tools the pictures are made with, on top of cairo: colours, image surfaces
 * with PNG output, shapes, fabric patterns, text, icons and compositing. The plain shape helpers
 * append to the current path, and a separate call then fills or strokes it. fillGarment colours
 * one such path, while Shape collects several and paints them as one silhouette; both use
 * drawPattern and the side shading inside a limited area. Text depends on a font table that
 * loadFonts must have filled first. Colours are plain values with channels from 0 to 1.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace contentgen {
namespace {


double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// ---- Colours --------------------------------------------------------------------------------

Rgba hex(std::uint32_t rgb, double alpha) {
  // Bits above the lowest 24 are ignored. 0xff5fa2 gives 255, 95 and 162 out of 255, about 1, 0.37
  // and 0.64.
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// t is not limited here, so values outside 0..1 go beyond the two colours; lighter and darker
// clamp it first.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// White gets the alpha of c, so the blend leaves the transparency as it was.
Rgba lighter(const Rgba& c, double t) { return mix(c, {1, 1, 1, c.a}, clamp01(t)); }
// With t = 0.45 every colour channel keeps 55 percent of its value.
Rgba darker(const Rgba& c, double t) { return mix(c, {0, 0, 0, c.a}, clamp01(t)); }
Rgba withAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

// Names must match exactly; an unknown one throws instead of falling back to some colour. The map
// is built once, on the first call.
Rgba named(const std::string& name) {
  static const std::map<std::string, std::uint32_t> kNamed = {
      {"pink", 0xff5fa2},  {"purple", 0x8a4fd8}, {"teal", 0x21b8c4},  {"green", 0x3cc35a},
      {"red", 0xf04848},   {"gold", 0xffc332},   {"white", 0xfdf6ff}, {"dark", 0x3a2456},
      {"blue", 0x4c7df0},  {"orange", 0xff8a3d}, {"grey", 0x9a94a6},  {"black", 0x111111},
      {"lilac", 0xc9a8ff}, {"mint", 0x8fe3c4},   {"cream", 0xfff1d6}, {"navy", 0x1e2a5a}};
  const auto it = kNamed.find(name);
  if (it == kNamed.end()) throw std::runtime_error("unknown colour name '" + name + "'");
  return hex(it->second);
}

// ---- Surfaces -------------------------------------------------------------------------------

Surface::Surface(int width, int height) : width_(width), height_(height) {
  // Checked before cairo objects exist, because the destructor does not run when a constructor
  // throws. The largest size allowed takes 8192 x 8192 x 4 bytes, which is 256 MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    throw std::runtime_error("image size out of range");
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  // Round joins and caps become the default for strokes through this context; icons such as the
  // check mark get their soft ends from here.
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Surface::~Surface() {
  // Both pointers are null in an object that has been moved from.
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
  // Ownership has passed to the new object, so the old one must not free these again.
  other.surface_ = nullptr;
  other.cr_ = nullptr;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  // Assigning an object to itself would otherwise destroy the surface it is about to keep.
  if (this != &other) {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    width_ = other.width_;
    height_ = other.height_;
    surface_ = other.surface_;
    cr_ = other.cr_;
    other.surface_ = nullptr;
    other.cr_ = nullptr;
  }
  return *this;
}

std::string Surface::png() const {
  // Pending drawing has to reach the pixels before they are encoded.
  cairo_surface_flush(surface_);
  std::string out;
  // cairo delivers the file in chunks through a plain C callback, so the lambda captures nothing
  // and gets the string through `closure`.
  auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(surface_, write, &out) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("PNG encoding failed");
  return out;
}

// ---- Transforms and shapes ------------------------------------------------------------------

void yUp(cairo_t* cr, double height) {
  // The shift has to come before the flip; after it, y would already count upwards and the picture
  // would land outside the surface.
  cairo_translate(cr, 0, height);
  cairo_scale(cr, 1, -1);
}

// Moves (cx, cy) to the middle of a w x h area and turns y upwards. For a 200 x 100 area round
// (50, 20), that point lands at (100, 50).
void boxOf(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_translate(cr, w / 2 - cx, h / 2 + cy);
  cairo_scale(cr, 1, -1);
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corners overlap, so a large one gives a
  // pill shape. cairo adds the straight edges between the arcs itself.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the cairo context into an error state, so an empty ellipse adds
  // nothing.
  if (rx <= 0 || ry <= 0) return;
  // The path outlives the restored transform, so a later stroke has an even width instead of being
  // stretched with the ellipse.
  Saved s(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
}

// Places 2 * points corners, alternating between the outer and inner radius. With 5 points they
// are 36 degrees apart, and the first outer one points up where y runs up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rotation + kPi / 2 + i * kPi / points;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// Made for y up: the tip lies size / 2 below the centre and the notch 0.225 * size above it. The
// right half mirrors the left.
void heartPath(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx - s * 1.2, cy - s * 0.2, cx - s * 1.1, cy + s * 0.9, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx + s * 1.1, cy + s * 0.9, cx + s * 1.2, cy - s * 0.2, cx, cy - s);
  cairo_close_path(cr);
}

// Keeps the path, so that an outline can follow. strokeLine then uses the path up and leaves none
// for the next shape.
void fillPreserve(cairo_t* cr, const Rgba& c) {
  setColor(cr, c);
  cairo_fill_preserve(cr);
}

void strokeLine(cairo_t* cr, double width, const Rgba& c) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& from,
                  const Rgba& to) {
  // The end points are in user space. The path is kept for a following outline, and the context
  // holds its own reference to the gradient, so ours can be released here.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, from.r, from.g, from.b, from.a);
  cairo_pattern_add_color_stop_rgba(g, 1, to.r, to.g, to.b, to.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// ---- Patterns -------------------------------------------------------------------------------

Pattern patternFor(int index) {
  // An item's index picks its pattern by position, so reordering or resizing this list changes
  // existing pictures.
  static constexpr std::array<Pattern, 10> kOrder = {
      Pattern::Plain,  Pattern::Stripes, Pattern::Dots,  Pattern::Floral, Pattern::Checks,
      Pattern::Hearts, Pattern::Ombre,   Pattern::Stars, Pattern::Zigzag, Pattern::Sparkle};
  const int n = static_cast<int>(kOrder.size());
  // The second modulo brings negative indexes into range: -1 becomes 9 (Sparkle), and 12 becomes 2
  // (Dots).
  return kOrder[static_cast<std::size_t>(((index % n) + n) % n)];
}

// Soft side shading over a filled shape's box gives the flat shape some roundness.
void paintSideShading(cairo_t* cr, double x0, double x1) {
  // The gradient depends on x alone and is painted over the whole clip, so the caller must have
  // clipped to its shape first.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0, 0, 0, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 0.25, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.10);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0, 0, 0, 0.25);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Draws the marks over a base that is already painted; base itself serves just the Ombre fade.
// Marks run past the box, so the caller clips beforehand, and the current path must be empty
// because the marks are added to it.
void drawPattern(cairo_t* cr, Pattern p, double x0, double y0, double x1, double y1,
                 const Rgba& base, const Rgba& second, double scale) {
  // Spacing of the marks, 40 units at scale 1. The loops advance by it, so scale must be above 0.
  const double step = 40 * scale;
  Saved s(cr);
  switch (p) {
    case Pattern::Plain:
      break;
    case Pattern::Stripes:
      setColor(cr, withAlpha(second, 0.85));
      // Bands climb to the right by 0.35 of the box width, so they begin one width below the box
      // to cover its lower right corner. At scale 1 they are 16.8 units high and 40 apart.
      for (double y = y0 - (x1 - x0); y < y1; y += step) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y + (x1 - x0) * 0.35);
        cairo_line_to(cr, x1, y + (x1 - x0) * 0.35 + step * 0.42);
        cairo_line_to(cr, x0, y + step * 0.42);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      break;
    case Pattern::Dots:
      setColor(cr, withAlpha(second, 0.9));
      for (double y = y0; y < y1 + step; y += step) {
        // Odd rows move half a step sideways, which staggers the dots: at scale 1 by 20 units.
        const double shift = (static_cast<int>((y - y0) / step) % 2) * step / 2;
        for (double x = x0 + shift; x < x1 + step; x += step) ellipse(cr, x, y, step * 0.17, step * 0.17);
      }
      cairo_fill(cr);
      break;
    case Pattern::Checks:
      setColor(cr, withAlpha(second, 0.45));
      for (double y = y0; y < y1; y += step) {
        cairo_rectangle(cr, x0, y, x1 - x0, step * 0.4);
      }
      // Columns join the rows in one path with one fill, so crossings get the same 0.45 alpha
      // instead of a darker double layer.
      for (double x = x0; x < x1; x += step) {
        cairo_rectangle(cr, x, y0, step * 0.4, y1 - y0);
      }
      cairo_fill(cr);
      break;
    case Pattern::Floral:
      for (double y = y0; y < y1 + step; y += step * 1.3) {
        const double shift = (static_cast<int>((y - y0) / (step * 1.3)) % 2) * step * 0.65;
        for (double x = x0 + shift; x < x1 + step; x += step * 1.3) {
          setColor(cr, withAlpha(second, 0.95));
          // Five petals, 72 degrees apart, are filled before the centre, which needs another
          // colour and must lie on top. That is why flowers are filled one by one here, unlike the
          // dots.
          for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            ellipse(cr, x + std::cos(a) * step * 0.2, y + std::sin(a) * step * 0.2, step * 0.14,
                    step * 0.14);
          }
          cairo_fill(cr);
          setColor(cr, hex(0xffe066));
          ellipse(cr, x, y, step * 0.09, step * 0.09);
          cairo_fill(cr);
        }
      }
      break;
    case Pattern::Hearts:
      setColor(cr, withAlpha(second, 0.9));
      for (double y = y0; y < y1 + step; y += step * 1.2) {
        const double shift = (static_cast<int>((y - y0) / (step * 1.2)) % 2) * step * 0.6;
        // Size 0.5 on a spacing of 1.2 steps: at scale 1, hearts of size 20 stand 48 units apart.
        for (double x = x0 + shift; x < x1 + step; x += step * 1.2) heartPath(cr, x, y, step * 0.5);
      }
      cairo_fill(cr);
      break;
    case Pattern::Stars:
      setColor(cr, withAlpha(second, 0.95));
      for (double y = y0; y < y1 + step; y += step * 1.2) {
        const double shift = (static_cast<int>((y - y0) / (step * 1.2)) % 2) * step * 0.6;
        for (double x = x0 + shift; x < x1 + step; x += step * 1.2)
          star(cr, x, y, step * 0.3, step * 0.13, 5);
      }
      cairo_fill(cr);
      break;
    case Pattern::Zigzag:
      setColor(cr, withAlpha(second, 0.9));
      cairo_set_line_width(cr, step * 0.16);
      for (double y = y0; y < y1 + step; y += step * 0.8) {
        cairo_move_to(cr, x0, y);
        int k = 0;
        // k = 0 repeats the starting point; after that odd points rise by 0.22 of a step, which
        // makes the teeth.
        for (double x = x0; x < x1 + step; x += step * 0.4, ++k)
          cairo_line_to(cr, x, y + ((k % 2) ? step * 0.22 : 0));
      }
      cairo_stroke(cr);
      break;
    case Pattern::Ombre: {
      // Runs from y1 to y0, so with y up the second colour gathers at the bottom. The clear end
      // uses the base colour's channels with alpha 0, which keeps other tints out of the fade.
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y0);
      cairo_pattern_add_color_stop_rgba(g, 0, base.r, base.g, base.b, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, second.r, second.g, second.b, 0.95);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case Pattern::Sparkle: {
      // The fixed seed and the order of the cells decide the scatter, so changing either loop
      // moves the sparkles.
      std::uint32_t h = 7;
      for (double y = y0; y < y1; y += step * 0.5) {
        for (double x = x0; x < x1; x += step * 0.5) {
          h = mixBits(h, static_cast<std::uint32_t>(x * 3 + y * 7));
          // About one cell in three gets a sparkle. The same number then picks its tint and its
          // shift, at scale 1 up to 10 units in x and 6 in y.
          if (h % 3 != 0) continue;
          setColor(cr, withAlpha(h % 2 ? lighter(second, 0.5) : hex(0xffffff), 0.9));
          star(cr, x + (h % 11) * scale, y + (h % 7) * scale, step * 0.14, step * 0.05, 4);
          cairo_fill(cr);
        }
      }
      break;
    }
  }
}

void fillGarment(cairo_t* cr, Pattern p, const Rgba& base, const Rgba& second, double scale,
                 double outline) {
  double x0, y0, x1, y1;
  // Taken now, while the caller's path is still current; the box places both the pattern and the
  // shading.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // cairo_clip uses up the path, so the outline needs this copy.
  cairo_path_t* path = cairo_copy_path(cr);
  {
    Saved s(cr);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    drawPattern(cr, p, x0, y0, x1, y1, base, second, scale);
    paintSideShading(cr, x0, x1);
  }
  // The clip has ended with the block above, so the outline shows at its full width, half of it
  // outside the shape.
  cairo_new_path(cr);
  if (outline > 0) {
    cairo_append_path(cr, path);
    strokeLine(cr, outline, darker(base, 0.45));
  }
  // cairo_copy_path hands over ownership, so the copy must be freed whether or not there was an
  // outline.
  cairo_path_destroy(path);
}

// ---- Text -----------------------------------------------------------------------------------

namespace {

// The three arrays run in step: index i in faces and cairoFaces belongs to kFontFiles[i], and Font
// values are used as that index. The FreeType faces must stay open as long as the cairo faces made
// from them are in use.
struct FontTable {
  FT_Library library = nullptr;
  std::array<FT_Face, 3> faces{};
  std::array<cairo_font_face_t*, 3> cairoFaces{};
  bool loaded = false;
};

FontTable& fonts() {
  static FontTable table;
  return table;
}

// One file each (fonts-dejavu-core and fonts-dejavu-extra), so that every machine draws the
// same pictures: no fall-back to whatever else happens to be installed.
const std::array<const char*, 3> kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Throws until loadFonts has succeeded. The table keeps ownership of the face, so callers must not
// destroy it.
cairo_font_face_t* faceFor(Font f) {
  auto& t = fonts();
  if (!t.loaded) throw std::runtime_error("fonts not loaded");
  return t.cairoFaces[static_cast<std::size_t>(f)];
}

void setFont(cairo_t* cr, const TextStyle& style, double pixelSize) {
  cairo_set_font_face(cr, faceFor(style.font));
  cairo_set_font_size(cr, pixelSize);
}

}  // namespace

// Must succeed before text is measured or drawn. The lock lets several threads call it at once,
// and later calls return immediately.
bool loadFonts() {
  static std::mutex m;
  std::lock_guard lock(m);
  auto& t = fonts();
  if (t.loaded) return true;
  if (FT_Init_FreeType(&t.library) != 0) return false;
  for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
    if (FT_New_Face(t.library, kFontFiles[i], 0, &t.faces[i]) != 0) {
      t.faces[i] = nullptr;
      return false;
    }
    t.cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(t.faces[i], 0);
  }
  // Set last, so a missing file leaves the table marked as not loaded and text calls throw.
  t.loaded = true;
  return true;
}

// Takes the position in user space but draws in device space, so that letters stand upright where
// y runs up. For the same reason text stays horizontal under a rotation.
void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
  if (text.empty()) return;
  // Where the point lands on the device and how large one user unit is there.
  double dx = x, dy = y;
  cairo_user_to_device(cr, &dx, &dy);
  // The length of a user x unit in pixels stands for the scale in both directions. At a scale of
  // 2, size 20 becomes 40 pixels.
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  const double unit = std::hypot(ux, uy);
  const double px = style.size * unit;
  Saved s(cr);
  // From here on coordinates are pixels with y down, so lengths given in user units have to be
  // multiplied by `unit`.
  cairo_identity_matrix(cr);
  setFont(cr, style, px);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_font_extents_t fext;
  cairo_font_extents(cr, &fext);
  // Centre the advance box horizontally and the cap height vertically.
  const double ox = dx - ext.x_advance / 2;
  // Gives the baseline. With an ascent of 38 and a descent of 10 it lies 14 - 1.5 = 12.5 pixels
  // below the wanted middle.
  const double oy = dy + (fext.ascent - fext.descent) / 2 - fext.descent * 0.15;
  cairo_new_path(cr);
  if (style.shadow) {
    cairo_move_to(cr, ox + px * 0.05, oy + px * 0.07);
    cairo_text_path(cr, text.c_str());
    // The shadow's alpha follows the text's, so faded text gets an equally faded shadow.
    setColor(cr, {0, 0, 0, 0.35 * style.color.a});
    cairo_fill(cr);
  }
  cairo_move_to(cr, ox, oy);
  cairo_text_path(cr, text.c_str());
  if (style.outline > 0) {
    setColor(cr, style.outlineColor);
    // Stroked before the fill, which covers the inner half of the line; doubling the width leaves
    // the full outline showing outside.
    cairo_set_line_width(cr, style.outline * 2 * unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, style.color);
  cairo_fill(cr);
}

// Measures on a throwaway 1 x 1 surface with one pixel per unit, so the result is in user units
// and no real surface is needed. The outline counts on both sides.
double textWidth(const std::string& text, const TextStyle& style) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  setFont(cr, style, style.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return ext.x_advance + style.outline * 2;
}

double fitTextSize(const std::string& text, const TextStyle& style, double maxWidth) {
  const double w = textWidth(text, style);
  // Text is shrunk but not enlarged. A width of 300 at size 30 with 200 available gives size 20;
  // the second test covers text without width.
  if (w <= maxWidth || w <= 0) return style.size;
  return style.size * maxWidth / w;
}

// ---- Icons ----------------------------------------------------------------------------------

void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              const Rgba& color) {
  // Measures below are fractions of r or size, so icons scale as a whole, and they expect y up.
  // Saved undoes the transforms and the operator some branches change.
  const double r = size / 2;
  Saved s(cr);
  cairo_new_path(cr);
  if (name == "coin") {
    // The coin has its own golds and ignores `color`.
    ellipse(cr, cx, cy, r, r);
    fillGradient(cr, 0, cy + r, 0, cy - r, hex(0xffe27a), hex(0xf0a020));
    strokeLine(cr, size * 0.07, hex(0xb8700a));
    ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    strokeLine(cr, size * 0.05, hex(0xd9900f));
    star(cr, cx, cy, r * 0.42, r * 0.18, 5);
    setColor(cr, hex(0xfff4c0));
    cairo_fill(cr);
  } else if (name == "clock") {
    ellipse(cr, cx, cy, r, r);
    fillPreserve(cr, hex(0xffffff));
    strokeLine(cr, size * 0.1, color);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy + r * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy);
    strokeLine(cr, size * 0.09, darker(color, 0.3));
  } else if (name == "video" || name == "play") {
    if (name == "video") {
      roundedRect(cr, cx - r, cy - r * 0.7, size, r * 1.4, r * 0.35);
      fillPreserve(cr, color);
      strokeLine(cr, size * 0.05, darker(color, 0.4));
    }
    // Inside the video box the triangle is smaller and white; as a plain play sign it uses the
    // full radius. Reaching 0.6 t to the left and t to the right keeps its centre of gravity close
    // to cx.
    const double t = name == "video" ? r * 0.45 : r;
    cairo_move_to(cr, cx - t * 0.6, cy - t);
    cairo_line_to(cr, cx - t * 0.6, cy + t);
    cairo_line_to(cr, cx + t, cy);
    cairo_close_path(cr);
    setColor(cr, name == "video" ? hex(0xffffff) : color);
    cairo_fill(cr);
  } else if (name == "back") {
    cairo_move_to(cr, cx + r * 0.5, cy + r * 0.75);
    cairo_line_to(cr, cx - r * 0.35, cy);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.75);
    strokeLine(cr, size * 0.22, color);
  } else if (name == "info") {
    ellipse(cr, cx, cy + r * 0.62, r * 0.15, r * 0.15);
    setColor(cr, color);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + r * 0.25);
    cairo_line_to(cr, cx, cy - r * 0.7);
    strokeLine(cr, size * 0.2, color);
  } else if (name == "plus") {
    cairo_move_to(cr, cx - r * 0.6, cy);
    cairo_line_to(cr, cx + r * 0.6, cy);
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy + r * 0.6);
    strokeLine(cr, size * 0.22, color);
  } else if (name == "close") {
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.5);
    cairo_move_to(cr, cx - r * 0.5, cy + r * 0.5);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.5);
    strokeLine(cr, size * 0.2, color);
  } else if (name == "gear") {
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      // A state of its own for each tooth, so that the turns of 45 degrees start from the same
      // position instead of adding up.
      Saved g(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, a);
      cairo_rectangle(cr, -r * 0.16, r * 0.45, r * 0.32, r * 0.5);
      setColor(cr, color);
      cairo_fill(cr);
    }
    ellipse(cr, cx, cy, r * 0.62, r * 0.62);
    setColor(cr, color);
    cairo_fill(cr);
    ellipse(cr, cx, cy, r * 0.25, r * 0.25);
    // Cuts the hole by erasing, which also removes whatever was already drawn on the surface below
    // it.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
  } else if (name == "pencil") {
    // With the origin moved to the centre, the coordinates below are relative to it. The turn of
    // -45 degrees points the tip to the lower left.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    cairo_rectangle(cr, -r * 0.22, -r * 0.45, r * 0.44, r * 1.2);
    setColor(cr, color);
    cairo_fill(cr);
    cairo_move_to(cr, -r * 0.22, -r * 0.45);
    cairo_line_to(cr, r * 0.22, -r * 0.45);
    cairo_line_to(cr, 0, -r * 0.9);
    cairo_close_path(cr);
    setColor(cr, hex(0xf3d2a2));
    cairo_fill(cr);
  } else if (name == "check") {
    cairo_move_to(cr, cx - r * 0.55, cy);
    cairo_line_to(cr, cx - r * 0.12, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.45);
    strokeLine(cr, size * 0.2, color);
  } else if (name == "lock") {
    roundedRect(cr, cx - r * 0.7, cy - r * 0.8, r * 1.4, r * 1.05, r * 0.2);
    setColor(cr, color);
    cairo_fill(cr);
    // From 0 to pi is the upper half circle where y runs up, which forms the shackle above the
    // body.
    cairo_arc(cr, cx, cy + r * 0.25, r * 0.45, 0, kPi);
    strokeLine(cr, size * 0.13, color);
  } else if (name == "hanger") {
    cairo_move_to(cr, cx - r, cy - r * 0.45);
    cairo_line_to(cr, cx, cy + r * 0.2);
    cairo_line_to(cr, cx + r, cy - r * 0.45);
    cairo_close_path(cr);
    strokeLine(cr, size * 0.08, color);
    cairo_move_to(cr, cx, cy + r * 0.2);
    cairo_curve_to(cr, cx, cy + r * 0.5, cx + r * 0.3, cy + r * 0.55, cx + r * 0.25, cy + r * 0.8);
    cairo_curve_to(cr, cx + r * 0.2, cy + r, cx - r * 0.15, cy + r, cx - r * 0.15, cy + r * 0.75);
    strokeLine(cr, size * 0.08, color);
  } else if (name == "dress") {
    // Straps, a fitted bodice, a narrow waist and a flared skirt.
    cairo_move_to(cr, cx - r * 0.28, cy + r * 0.95);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.62);
    cairo_move_to(cr, cx + r * 0.28, cy + r * 0.95);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.62);
    strokeLine(cr, size * 0.05, darker(color, 0.3));
    cairo_move_to(cr, cx - r * 0.32, cy + r * 0.65);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.55, cx + r * 0.1, cy + r * 0.55, cx + r * 0.32, cy + r * 0.65);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.4, cx + r * 0.8, cy - r * 0.75, cx + r * 0.85, cy - r * 0.9);
    cairo_curve_to(cr, cx + r * 0.3, cy - r * 1.0, cx - r * 0.3, cy - r * 1.0, cx - r * 0.85, cy - r * 0.9);
    cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.75, cx - r * 0.55, cy - r * 0.4, cx - r * 0.2, cy + r * 0.05);
    cairo_close_path(cr);
    fillPreserve(cr, color);
    strokeLine(cr, size * 0.05, darker(color, 0.4));
    // The belt comes last and reaches 0.22 r to each side, a little beyond the waist's 0.2 r, so
    // it covers the outline there.
    cairo_move_to(cr, cx - r * 0.22, cy + r * 0.08);
    cairo_line_to(cr, cx + r * 0.22, cy + r * 0.08);
    strokeLine(cr, size * 0.07, lighter(color, 0.5));
  } else if (name == "lipstick") {
    roundedRect(cr, cx - r * 0.35, cy - r * 0.95, r * 0.7, r * 0.9, r * 0.1);
    fillPreserve(cr, hex(0xd4af37));
    strokeLine(cr, size * 0.04, darker(hex(0xd4af37), 0.4));
    cairo_move_to(cr, cx - r * 0.25, cy - r * 0.05);
    cairo_line_to(cr, cx - r * 0.25, cy + r * 0.55);
    // The right edge ends 0.4 r higher than the left, which gives the slanted tip.
    cairo_line_to(cr, cx + r * 0.25, cy + r * 0.95);
    cairo_line_to(cr, cx + r * 0.25, cy - r * 0.05);
    cairo_close_path(cr);
    fillPreserve(cr, color);
    strokeLine(cr, size * 0.04, darker(color, 0.4));
  } else if (name == "star") {
    star(cr, cx, cy, r, r * 0.45, 5);
    fillPreserve(cr, color);
    strokeLine(cr, size * 0.05, darker(color, 0.35));
  } else if (name == "heart") {
    heartPath(cr, cx, cy, size);
    fillPreserve(cr, color);
    strokeLine(cr, size * 0.05, darker(color, 0.35));
  } else if (name == "swap") {
    // Two arcs from 27 to 153 and from 207 to 333 degrees leave gaps at the sides for the arrow
    // heads.
    cairo_arc(cr, cx, cy, r * 0.75, kPi * 0.15, kPi * 0.85);
    strokeLine(cr, size * 0.1, color);
    cairo_arc(cr, cx, cy, r * 0.75, kPi * 1.15, kPi * 1.85);
    strokeLine(cr, size * 0.1, color);
    const double ax = cx + r * 0.75 * std::cos(kPi * 0.15), ay = cy + r * 0.75 * std::sin(kPi * 0.15);
    cairo_move_to(cr, ax - r * 0.3, ay);
    cairo_line_to(cr, ax + r * 0.15, ay - r * 0.05);
    cairo_line_to(cr, ax + r * 0.05, ay + r * 0.4);
    cairo_close_path(cr);
    // The second head is the first one mirrored through the centre, so it sits at 207 degrees,
    // where the lower arc begins.
    const double bx = cx - r * 0.75 * std::cos(kPi * 0.15), by = cy - r * 0.75 * std::sin(kPi * 0.15);
    cairo_move_to(cr, bx + r * 0.3, by);
    cairo_line_to(cr, bx - r * 0.15, by + r * 0.05);
    cairo_line_to(cr, bx - r * 0.05, by - r * 0.4);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
  } else {
    // A misspelt name stops the run instead of leaving a blank icon.
    throw std::runtime_error("unknown icon '" + name + "'");
  }
}

// A bow of two loops round a knot, centred at (x, y), `size` about the width of one loop.
void drawBow(cairo_t* cr, double x, double y, double size, const Rgba& c) {
  // s mirrors one loop to the left and right. The loops start and end at the knot, which is drawn
  // after them to hide where they meet.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + s * size, y + size * 0.9, x + s * size * 1.3, y - size * 0.2, x + s * size * 0.9, y - size * 0.5);
    cairo_curve_to(cr, x + s * size * 0.5, y - size * 0.7, x + s * size * 0.2, y - size * 0.2, x, y);
    fillPreserve(cr, c);
    strokeLine(cr, 2.5, darker(c, 0.45));
  }
  ellipse(cr, x, y, size * 0.22, size * 0.2);
  fillPreserve(cr, darker(c, 0.15));
  strokeLine(cr, 2.5, darker(c, 0.45));
}

// ---- Compositing ----------------------------------------------------------------------------

void paintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h) {
  const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
  if (sw <= 0 || sh <= 0) return;
  // The smaller ratio keeps the whole picture visible and its proportions intact. A 200 x 100
  // source in a 100 x 100 box gets k = 0.5 and is centred 25 units down.
  const double k = std::min(w / sw, h / sh);
  Saved s(cr);
  cairo_translate(cr, x + (w - sw * k) / 2, y + (h - sh * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, src, 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source, which starts
  // with a new pattern.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

// Finds the smallest box round the pixels whose alpha is above the threshold, for 32-bit ARGB
// surfaces. x1 and y1 lie one past the last pixel: a single hit at (3, 5) gives 3, 5, 4, 6.
PixelBox opaqueBox(cairo_surface_t* s, int alphaThreshold) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Starts inside out, so the first hit sets all four sides; if it stays that way, nothing was
  // found.
  PixelBox b{w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and may exceed the row's pixels, so rows are located through it and
    // not through w.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if (static_cast<int>(row[x] >> 24) > alphaThreshold) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
    }
  }
  if (b.x1 <= b.x0) return {};
  return b;
}

// Scrambles two numbers into one that looks random but is the same for the same input. Overflow
// wraps by definition for unsigned values, and swapping a and b generally changes the result.
std::uint32_t mixBits(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

}  // namespace contentgen

namespace contentgen {

// ---- Shapes ---------------------------------------------------------------------------------

Shape::~Shape() {
  // The pieces are copies owned by the shape, made by cairo_copy_path in add.
  for (auto* p : pieces_) cairo_path_destroy(p);
}

// Takes over the context's current path as one piece and clears it for the next. Copies hold
// user-space coordinates, so painting needs the same transform that was in force here.
void Shape::add() {
  pieces_.push_back(cairo_copy_path(cr_));
  cairo_new_path(cr_);
}

// Paints the pieces as one garment: outlines first, then base, pattern and shading across the
// common box, cut to the silhouette by overlay.
void Shape::paint(Pattern p, const Rgba& base, const Rgba& second, double scale, double outline) {
  if (pieces_.empty()) return;
  double x0, y0, x1, y1;
  extents(x0, y0, x1, y1);
  if (outline > 0) {
    // Outlines go under the fill, which hides their inner halves and the seams where pieces
    // overlap; hence the doubled width.
    for (auto* piece : pieces_) {
      cairo_append_path(cr_, piece);
      strokeLine(cr_, outline * 2, darker(base, 0.5));
    }
  }
  overlay([&] {
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    setColor(cr_, base);
    cairo_fill(cr_);
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr_);
    drawPattern(cr_, p, x0, y0, x1, y1, base, second, scale);
    paintSideShading(cr_, x0, x1);
    // Lifts just the clip set above; the one overlay made returns when it pops the group.
    cairo_reset_clip(cr_);
  });
}

// Replaces the context's current path and leaves it empty. Without pieces the box stays inside
// out, so callers check for that first.
void Shape::extents(double& x0, double& y0, double& x1, double& y1) const {
  x0 = y0 = 1e9, x1 = y1 = -1e9;
  for (auto* piece : pieces_) {
    cairo_new_path(cr_);
    cairo_append_path(cr_, piece);
    double a, b, c, d;
    cairo_path_extents(cr_, &a, &b, &c, &d);
    x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
  }
  cairo_new_path(cr_);
}

// Filling one piece at a time keeps overlapping pieces from cancelling each other out through
// opposite directions. The source colour must already be set.
void Shape::fillPieces() const {
  for (auto* p : pieces_) {
    cairo_new_path(cr_);
    cairo_append_path(cr_, p);
    cairo_fill(cr_);
  }
}

// Runs `draw` into a layer of its own and shows that layer only where some piece covers it. A mask
// is used because clipping to one piece after another would leave their intersection, not their
// union.
void Shape::overlay(const std::function<void()>& draw) const {
  if (pieces_.empty()) return;
  // Groups as large as the pieces' box, not the whole picture.
  double x0, y0, x1, y1;
  extents(x0, y0, x1, y1);
  Saved s(cr_);
  // The margin of 2 units leaves room for the softened edge pixels, and the clip bounds the size
  // of both groups.
  cairo_rectangle(cr_, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4);
  cairo_clip(cr_);
  cairo_push_group(cr_);
  draw();
  // A path left over from `draw` would otherwise be filled into the mask as well.
  cairo_new_path(cr_);
  cairo_pattern_t* paint = cairo_pop_group(cr_);
  // A mask uses alpha alone, so this layer carries no colour.
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
  setColor(cr_, {1, 1, 1, 1});
  fillPieces();
  cairo_pattern_t* mask = cairo_pop_group(cr_);
  cairo_set_source(cr_, paint);
  cairo_mask(cr_, mask);
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(paint);
  cairo_new_path(cr_);
}

// Unlike overlay, clips to each piece in turn and passes its own box, so a detail can follow a
// single sleeve or leg. Where pieces overlap, both drawings appear.
void Shape::overlayPieces(const std::function<void(double, double, double, double)>& draw) const {
  for (auto* p : pieces_) {
    Saved s(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, p);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    // Keeps the piece as the current path, so `draw` can stroke or fill it directly; drawing
    // something else has to begin with a new path.
    cairo_clip_preserve(cr_);
    draw(x0, y0, x1, y1);
    cairo_new_path(cr_);
  }
}

// Outlines are finished before any fill, as in paint. The pieces are filled separately, so a
// translucent colour gets denser where they overlap.
void Shape::paintSolid(const Rgba& color, double outline, const Rgba& outlineColor) {
  if (outline > 0) {
    for (auto* piece : pieces_) {
      cairo_new_path(cr_);
      cairo_append_path(cr_, piece);
      strokeLine(cr_, outline * 2, outlineColor);
    }
  }
  setColor(cr_, color);
  fillPieces();
  cairo_new_path(cr_);
}

// Smooths the centre line, offsets it by half the width to both sides and joins the sides into one
// closed outline. Fewer than two points have no direction and add nothing.
void limbPath(cairo_t* cr, const std::vector<LimbPoint>& pts, bool roundEnd) {
  if (pts.size() < 2) return;
  // Catmull-Rom through the points, sampled finely; widths follow linearly.
  std::vector<LimbPoint> line;
  const int n = static_cast<int>(pts.size());
  for (int i = 0; i + 1 < n; ++i) {
    // The first and last segments lack an outer neighbour, so the end point is used twice.
    const auto& p0 = pts[static_cast<std::size_t>(std::max(i - 1, 0))];
    const auto& p1 = pts[static_cast<std::size_t>(i)];
    const auto& p2 = pts[static_cast<std::size_t>(i + 1)];
    const auto& p3 = pts[static_cast<std::size_t>(std::min(i + 2, n - 1))];
    // t stops at 11/12, because the next segment starts with the point at t = 1. The very last
    // point is added after the loop, so 3 points give 2 * 12 + 1 = 25 samples.
    for (int k = 0; k < 12; ++k) {
      const double t = k / 12.0, t2 = t * t, t3 = t2 * t;
      auto cr1 = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                      (-a + 3 * b - 3 * c + d) * t3);
      };
      line.push_back({cr1(p0.x, p1.x, p2.x, p3.x), cr1(p0.y, p1.y, p2.y, p3.y),
                      p1.width + (p2.width - p1.width) * t});
    }
  }
  line.push_back(pts.back());
  std::vector<std::pair<double, double>> left, right;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The direction comes from the samples before and after, which turns the sides evenly through
    // a bend; at the ends the point itself replaces the missing one.
    const auto& a = line[i == 0 ? 0 : i - 1];
    const auto& b = line[std::min(i + 1, line.size() - 1)];
    double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Neighbours in the same place have no direction, so a fixed one avoids dividing by zero.
    if (len < 1e-9) dx = 1, dy = 0; else dx /= len, dy /= len;
    const double w = line[i].width / 2;
    // (-dy, dx) is the direction turned by 90 degrees. For a limb running straight down (0, -1)
    // with width 20, this side lies at x + 10 and the other at x - 10.
    left.emplace_back(line[i].x - dy * w, line[i].y + dx * w);
    right.emplace_back(line[i].x + dy * w, line[i].y - dx * w);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].first, left[0].second);
  for (const auto& p : left) cairo_line_to(cr, p.first, p.second);
  // Round end cap, or a straight cut across (a trouser hem).
  const auto& e = line.back();
  const auto& pe = line[line.size() - 2];
  const double ea = std::atan2(e.y - pe.y, e.x - pe.x);
  // Sweeps from the left side round the front to the right. Without it, the first point of the
  // reversed right side draws the straight cut.
  if (roundEnd)
    cairo_arc_negative(cr, e.x, e.y, e.width / 2, ea + 3.14159265358979 / 2, ea - 3.14159265358979 / 2);
  // Runs backwards, so the outline returns to the start as one loop without crossing itself at the
  // end.
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
  const auto& s0 = line.front();
  const auto& s1 = line[1];
  const double sa = std::atan2(s1.y - s0.y, s1.x - s0.x);
  // The start cap bulges backwards from the right side to the left and is round whatever roundEnd
  // says.
  cairo_arc_negative(cr, s0.x, s0.y, s0.width / 2, sa - 3.14159265358979 / 2, sa - 3 * 3.14159265358979 / 2);
  cairo_close_path(cr);
}

}  // namespace contentgen
