// Buttons, panels, pop-ups, bars, badges and the other interface pictures. All drawing is in
// the image's own units, origin lower-left and y up, the same way the game places children.
#include <cmath>
#include <stdexcept>

#include "backdrops.h"
#include "recipes.h"

namespace contentgen {
namespace {

using nlohmann::json;

// The fallback covers only a missing key. A key that is present with a value that is not a string
// makes get() throw, so a wrongly typed param stops the job instead of drawing a default.
std::string str(const json& p, const char* key, const std::string& fallback = "") {
  return p.contains(key) ? p.at(key).get<std::string>() : fallback;
}

// The fallback is a colour name too, so it goes through named() just like a value from the params.
Rgba colorParam(const json& p, const char* key, const std::string& fallback) {
  return named(str(p, key, fallback));
}

// A glossy pill or rounded box filling (x, y, w, h).
void glossy(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& c) {
  // The path built here serves twice: the gradient fill leaves it in place and the stroke then
  // draws the border along it. The shine needs a path of its own after that.
  roundedRect(cr, x, y, w, h, r);
  fillGradient(cr, 0, y + h, 0, y, lighter(c, 0.35), darker(c, 0.12));
  // The border is 5% of the height but never thinner than 2: a height of 60 gives 3, while a
  // height of 30 would give 1.5 and is raised to 2.
  strokeLine(cr, std::max(2.0, h * 0.05), darker(c, 0.45));
  // The shine lies between 52% and 90% of the height and 6% in from the sides, so the border stays
  // clear of it.
  roundedRect(cr, x + w * 0.06, y + h * 0.52, w * 0.88, h * 0.38, r * 0.8);
  setColor(cr, withAlpha(hex(0xffffff), 0.28));
  cairo_fill(cr);
}

// A label as large as `size` that fits maxW; when the heavy face must shrink much, the
// condensed one is used if it stays larger.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, double maxW,
           const Rgba& color = hex(0xffffff), Font font = Font::Heavy) {
  TextStyle st{size, color, font, size * 0.08, {0, 0, 0, 0.35}, true};
  st.size = fitTextSize(text, st, maxW);
  // With size 40 the limit is 36. A heavy text that had to drop to 34 is measured again in the
  // other face, and if that one fits at 38 it wins; at 34 or less the heavy face stays.
  if (font == Font::Heavy && st.size < size * 0.9) {
    TextStyle narrow = st;
    narrow.font = Font::Round;
    // The second face is fitted from the full requested size, not from the reduced one, so the two
    // results can be compared fairly.
    narrow.size = fitTextSize(text, TextStyle{size, color, Font::Round, size * 0.08, {0, 0, 0, 0.35}, true}, maxW);
    if (narrow.size > st.size) st = narrow;
  }
  // The outline was set for the requested size. It is taken again from the final one, or shrunk
  // text would carry too heavy an edge: 40 reduced to 30 goes from 3.2 to 2.4.
  st.outline = st.size * 0.08;
  drawText(cr, text, x, y, st);
}

// Unlike label(), this draws at exactly the size given and does not fit the text to a width, so
// the params must choose a size that has room. "text" and "at" are required; size and colour have
// defaults.
void drawTexts(cairo_t* cr, const json& texts, const Rgba& fallback) {
  for (const json& t : texts) {
    const Rgba c = t.contains("color") ? named(t.at("color").get<std::string>()) : fallback;
    const double size = t.value("size", 24.0);
    TextStyle st{size, c, Font::Heavy, size * 0.07, {0, 0, 0, 0.35}, true};
    drawText(cr, t.at("text").get<std::string>(), t.at("at")[0].get<double>(),
             t.at("at")[1].get<double>(), st);
  }
}

// Two strokes share one outline: a white one 6 wide, then a dark one 2 wide along its middle,
// which leaves white on both sides. The inset of 3 is half the wide stroke, so its outer edge just
// meets the image edge. The path is built again because the first stroke uses it up.
void panelBox(cairo_t* cr, double w, double h, double r, const Rgba& c) {
  roundedRect(cr, 3, 3, w - 6, h - 6, r);
  fillGradient(cr, 0, h, 0, 0, lighter(c, 0.25), darker(c, 0.1));
  strokeLine(cr, 6, hex(0xffffff));
  roundedRect(cr, 3, 3, w - 6, h - 6, r);
  strokeLine(cr, 2, darker(c, 0.5));
}

// The tails go down first and the glossy band covers their inner ends. They reach 18 beyond w / 2
// on both sides, so w must be smaller than the space available: an image 300 wide that passes 256
// has its tail tips at 4 from the edges, with the stroke taking 1 more.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& c,
            const std::string& text) {
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + s * (w / 2 - 10), cy + h * 0.3);
    cairo_line_to(cr, cx + s * (w / 2 + 18), cy + h * 0.3);
    // This point lies 14 further in than the two tips, which cuts the notch into the tail's end.
    cairo_line_to(cr, cx + s * (w / 2 + 4), cy - h * 0.05);
    cairo_line_to(cr, cx + s * (w / 2 + 18), cy - h * 0.4);
    cairo_line_to(cr, cx + s * (w / 2 - 10), cy - h * 0.4);
    cairo_close_path(cr);
    fillPreserve(cr, darker(c, 0.25));
    strokeLine(cr, 2, darker(c, 0.5));
  }
  glossy(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3, c);
  label(cr, text, cx, cy, h * 0.55, w - 24);
}

// What `size` means depends on the kind. For a clock, hanger or dress it is the whole icon, but
// coins and stars are groups spread around (cx, cy) and scaled from it.
void art(cairo_t* cr, const std::string& kind, double cx, double cy, double size) {
  if (kind == "coins") {
    // k % 3 is the column and k / 3 the row, so three coins lie below and two above, over the left
    // and middle columns. At size 90 the columns are 40.5 apart and a coin is 49.5.
    for (int k = 0; k < 5; ++k) drawIcon(cr, "coin", cx - size * 0.45 + (k % 3) * size * 0.45, cy - size * 0.2 + (k / 3) * size * 0.35, size * 0.55, {});
  } else if (kind == "clock") {
    drawIcon(cr, "clock", cx, cy, size, named("red"));
  } else if (kind == "hanger") {
    drawIcon(cr, "hanger", cx, cy, size, hex(0xffffff));
  } else if (kind == "dress") {
    drawIcon(cr, "dress", cx, cy, size, named("pink"));
  } else if (kind == "stars") {
    // The row is much wider than `size`: at 56 the star centres are 50.4 apart and run from 100.8
    // left of cx to 100.8 right of it.
    for (int k = 0; k < 5; ++k) drawIcon(cr, "star", cx + (k - 2) * size * 0.9, cy, size * 0.8, named("gold"));
  } else {
    throw std::runtime_error("unknown art '" + kind + "'");
  }
}

// Sixteen wedges fill half of their 22.5 degree steps, leaving equal gaps between them. They are
// drawn into a group first so that one radial fade can be laid over the finished set.
void rays(cairo_t* cr, double w, double h, const Rgba& c) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  cairo_push_group(cr);
  for (int k = 0; k < 16; ++k) {
    const double a0 = k * 2 * kPi / 16, a1 = a0 + kPi / 16;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
    cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
    cairo_close_path(cr);
  }
  setColor(cr, c);
  cairo_fill(cr);
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  // Only the alpha of these stops matters, because the pattern is used as a mask: 0.9 in the
  // middle, falling to nothing at r, exactly where the wedges end, so their outer edges do not
  // show.
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.0);
  // The group becomes the source that cairo_mask() paints through the fade. The pop also has to
  // match the push above, or later drawing would land in the group.
  cairo_pop_group_to_source(cr);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// Painted from back to front: rays and coins if open, then the box, then the lid with its bow. The
// margins, the lid height and the bow are fixed numbers, while the rim sits at half the height.
void giftBox(cairo_t* cr, double w, double h, bool open) {
  const Rgba box = named("pink"), band = named("gold");
  const double bx = 50, bw = w - 100, top = h * 0.5;
  if (open) {
    // rays() centres itself in the size it is given, so passing 1.4 times the height puts the
    // centre at 0.7 h, above the rim at 0.5 h.
    rays(cr, w, h * 1.4, withAlpha(hex(0xfff1a8), 0.8));
    for (int k = 0; k < 6; ++k)
      drawIcon(cr, "coin", w / 2 + (k - 2.5) * 34, top + 30 + (k % 2) * 30, 54, {});
  }
  roundedRect(cr, bx, 30, bw, top - 30, 14);
  fillGradient(cr, 0, top, 0, 30, lighter(box, 0.2), darker(box, 0.15));
  strokeLine(cr, 4, darker(box, 0.5));
  cairo_rectangle(cr, w / 2 - 22, 30, 44, top - 30);
  fillPreserve(cr, band);
  strokeLine(cr, 2, darker(band, 0.4));
  // Keeps the lid's rotation from reaching the caller's later drawing. The lid, its band and the
  // bow share this state, so they turn together.
  Saved s(cr);
  if (open) {
    // The lid swings open on its left hinge.
    cairo_translate(cr, bx - 20, top);
    // 0.45 radians is about 26 degrees, counter-clockwise because y points up, so the right end
    // rises. The translations before and after make the lid's lower left corner the point that
    // stays still.
    cairo_rotate(cr, 0.45);
    cairo_translate(cr, -(bx - 20), -top);
  }
  roundedRect(cr, bx - 20, top, bw + 40, 70, 12);
  fillGradient(cr, 0, top + 70, 0, top, lighter(box, 0.3), box);
  strokeLine(cr, 4, darker(box, 0.5));
  cairo_rectangle(cr, w / 2 - 24, top, 48, 70);
  fillPreserve(cr, band);
  strokeLine(cr, 2, darker(band, 0.4));
  for (double sgn : {-1.0, 1.0}) {
    cairo_move_to(cr, w / 2, top + 70);
    cairo_curve_to(cr, w / 2 + sgn * 60, top + 190, w / 2 + sgn * 120, top + 130, w / 2 + sgn * 100, top + 80);
    cairo_curve_to(cr, w / 2 + sgn * 80, top + 60, w / 2 + sgn * 30, top + 70, w / 2, top + 70);
    fillPreserve(cr, band);
    strokeLine(cr, 3, darker(band, 0.45));
  }
}

// For 120 by 50 the knob sits at x 95 when on and 25 when off. The word is centred in the part the
// knob leaves free, at 35 or 85, with at most 62 of width.
void toggle(cairo_t* cr, double w, double h, bool on) {
  const Rgba c = on ? named("green") : named("grey");
  roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
  fillGradient(cr, 0, h, 0, 0, lighter(c, 0.2), darker(c, 0.15));
  strokeLine(cr, 3, darker(c, 0.45));
  const double kx = on ? w - h / 2 : h / 2;
  ellipse(cr, kx, h / 2, h / 2 - 6, h / 2 - 6);
  fillGradient(cr, 0, h, 0, 0, hex(0xffffff), hex(0xdddddd));
  strokeLine(cr, 2, darker(c, 0.4));
  label(cr, on ? "ON" : "OFF", on ? (w - h) / 2 : w - (w - h) / 2, h / 2, h * 0.42, w - h - 8);
}

void lightning(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.65, h - 4);
  cairo_line_to(cr, w * 0.2, h * 0.55);
  cairo_line_to(cr, w * 0.55, h * 0.52);
  cairo_line_to(cr, w * 0.25, 4);
  cairo_line_to(cr, w * 0.85, h * 0.45);
  cairo_line_to(cr, w * 0.5, h * 0.48);
  cairo_line_to(cr, w * 0.85, h - 4);
  cairo_close_path(cr);
  fillGradient(cr, 0, h, 0, 0, hex(0xfff3a0), hex(0xffb020));
  strokeLine(cr, 2.5, hex(0xb06d00));
}

void logo(cairo_t* cr, double w, double h) {
  drawIcon(cr, "hanger", w / 2, h * 0.86, h * 0.28, named("white"));
  TextStyle big{h * 0.3, hex(0xffffff), Font::Heavy, h * 0.03, named("pink"), true};
  // Only this word is fitted to the width. The second one is short and keeps the full h * 0.3, so
  // it can come out larger than the first in a narrow image.
  big.size = fitTextSize("WARDROBE", big, w - 20);
  drawText(cr, "WARDROBE", w / 2, h * 0.55, big);
  TextStyle duel{h * 0.3, named("gold"), Font::Heavy, h * 0.03, named("purple"), true};
  drawText(cr, "DUEL", w / 2, h * 0.2, duel);
  // star() only adds to the current path, so both stars are coloured by the single fill below.
  star(cr, w * 0.12, h * 0.2, h * 0.09, h * 0.035, 4);
  star(cr, w * 0.88, h * 0.25, h * 0.07, h * 0.03, 4);
  setColor(cr, hex(0xffffff));
  cairo_fill(cr);
}

}  // namespace

void applyScreenOverlays(Surface& s, const json& params) {
  cairo_t* cr = s.cr();
  Saved saved(cr);
  // The change to design units comes after the state is saved, so the caller gets its own
  // coordinates back when `saved` goes out of scope.
  designSpace(s);
  // A missing list counts as empty, but params itself must be a JSON object, since value() throws
  // on other types. The order of the loops is the stacking order: boxes, discs, icons, then texts
  // on top.
  for (const json& b : params.value("boxes", json::array())) {
    roundedRect(cr, b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>(), 30);
    // A card nearly opaque, so the pattern behind does not run through the black numbers and
    // the dark captions the screen's texts give it.
    fillPreserve(cr, withAlpha(hex(0xfdf6ff), 0.88));
    strokeLine(cr, 4, hex(0xffffff));
  }
  // A dark round backing, for a number the screen prints in a pale colour of its own.
  for (const json& d : params.value("discs", json::array())) {
    const double x = d.at("at")[0].get<double>(), y = d.at("at")[1].get<double>();
    const double r = d.value("radius", 24.0);
    ellipse(cr, x, y, r, r);
    fillPreserve(cr, hex(0x4a1d5e));
    strokeLine(cr, 3, hex(0xffffff));
  }
  for (const json& i : params.value("icons", json::array())) {
    drawIcon(cr, i.at("icon").get<std::string>(), i.at("at")[0].get<double>(), i.at("at")[1].get<double>(),
             i.value("size", 40.0), named("gold"));
  }
  drawTexts(cr, params.value("texts", json::array()), hex(0xffffff));
}

// Picks the drawing by recipe name and returns the finished surface. The recipes share w, h, the
// params and the flipped coordinates set up here, and a name without a branch throws.
Surface renderUi(const Job& job) {
  Surface s(job.w, job.h);
  cairo_t* cr = s.cr();
  // Must come before any drawing: the branches below count y from the bottom edge, and gradients
  // that start at h start at the top.
  yUp(cr, job.h);
  const json& p = job.params;
  const double w = job.w, h = job.h;
  const std::string& r = job.recipe;
  auto indexed = [&](const char* key, const std::string& fallback) {
    if (!p.contains(key)) return fallback;
    // The job's index counts from 1 and the JSON lists from 0, so index 2 reads entry 1. A job
    // without an index takes the first entry, and at() throws if the list is too short.
    const std::size_t i = static_cast<std::size_t>(job.index.empty() ? 1 : job.index[0]) - 1;
    return p.at(key).at(i).get<std::string>();
  };
  if (r == "button") {
    // The plural keys win over the singular ones, so one recipe entry can give a numbered series
    // of buttons different words, colours and icons.
    const std::string text = p.contains("texts") ? indexed("texts", "") : str(p, "text");
    const Rgba c = named(p.contains("colors") ? indexed("colors", "pink") : str(p, "color", "pink"));
    const std::string icon = p.contains("icons") ? indexed("icons", "") : str(p, "icon");
    glossy(cr, 2, 2, w - 4, h - 4, (h - 4) / 2, c);
    if (p.contains("lines")) {
      // Words stacked on lines, as large as the button's height allows.
      const auto lines = p.at("lines").get<std::vector<std::string>>();
      // Six units stay free at top and bottom. With h 112 and two lines a row is 50 high, the
      // first line is centred at y 81 and the second at 31, and the letters ask for size 43.
      const double lh = (h - 12) / static_cast<double>(lines.size());
      for (std::size_t k = 0; k < lines.size(); ++k)
        label(cr, lines[k], w / 2, h - 6 - lh * (static_cast<double>(k) + 0.5), lh * 0.86, w - h * 0.5);
      // Stacked lines take the place of the single text and the icon, so both are skipped.
      return s;
    }
    // The text may run into the round ends a little; an icon takes the left end.
    double tx = w / 2, maxW = w - h * 0.5;
    // The text moves into the span from 0.95 h to w - 0.3 h. For 300 by 80 that is x 76 to 276, so
    // the centre is 176 and the width 200 instead of 260.
    if (!icon.empty()) {
      drawIcon(cr, icon, h * 0.55, h / 2, h * 0.5, darker(c, 0.25));
      tx = (h * 0.95 + w - h * 0.3) / 2;
      maxW = w - h * 1.25;
    }
    label(cr, text, tx, h / 2, h * 0.42, maxW);
  } else if (r == "iconButton") {
    const Rgba c = colorParam(p, "color", "pink");
    ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillGradient(cr, 0, h, 0, 0, lighter(c, 0.35), darker(c, 0.12));
    strokeLine(cr, std::max(2.0, w * 0.06), hex(0xffffff));
    drawIcon(cr, str(p, "icon"), w / 2, h / 2, w * 0.5, hex(0xffffff));
  } else if (r == "roundButton") {
    const Rgba c = colorParam(p, "color", "pink");
    ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    fillGradient(cr, 0, h, 0, 0, lighter(c, 0.35), darker(c, 0.15));
    strokeLine(cr, 8, hex(0xffffff));
    ellipse(cr, w / 2, h * 0.66, w * 0.3, h * 0.16);
    setColor(cr, withAlpha(hex(0xffffff), 0.3));
    cairo_fill(cr);
    label(cr, str(p, "text"), w / 2, h / 2, h * 0.26, w * 0.75);
  } else if (r == "plate") {
    const Rgba c = colorParam(p, "color", "dark");
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    // A channel sum above 2.5 marks a nearly white plate. It is made more opaque and gets a pink
    // border below, because a white border would be lost on it. White itself sums to 3.
    setColor(cr, withAlpha(c, c.r + c.g + c.b > 2.5 ? 0.95 : 0.8));
    cairo_fill_preserve(cr);
    strokeLine(cr, 3, c.r + c.g + c.b > 2.5 ? named("pink") : hex(0xffffff));
    if (p.contains("icon"))
      drawIcon(cr, str(p, "icon"), p.at("iconAt")[0].get<double>(), p.at("iconAt")[1].get<double>(), h * 0.72,
               named("teal"));
  } else if (r == "bar") {
    const Rgba c = colorParam(p, "color", "purple");
    // Low bars get fully round ends and taller ones stop at a radius of 24: a height of 40 gives
    // 18, a height of 100 gives 24.
    roundedRect(cr, 2, 2, w - 4, h - 4, std::min(h / 2 - 2, 24.0));
    fillGradient(cr, 0, h, 0, 0, lighter(c, 0.2), darker(c, 0.1));
    strokeLine(cr, 3, c.r + c.g + c.b > 2.5 ? named("purple") : hex(0xffffff));
  } else if (r == "scoreBar") {
    // Only index 2 turns the bar blue; other indexes, or none, give pink. A "color" param
    // overrides both.
    const int i = job.index.empty() ? 0 : job.index[0];
    const Rgba c = p.contains("color") ? colorParam(p, "color", "pink") : (i == 2 ? named("blue") : named("pink"));
    // Deep enough that the white score over it reads (3:1 and more); a thin gloss along the top.
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    // The darker end is at the top here, the reverse of the buttons.
    fillGradient(cr, 0, h, 0, 0, darker(c, 0.35), darker(c, 0.12));
    // No stroke follows the fill, so the pill is still the current path. Without this the gloss
    // fill below would paint the whole bar as well.
    cairo_new_path(cr);
    roundedRect(cr, 8, h * 0.1, w - 16, h * 0.2, h * 0.1);
    setColor(cr, withAlpha(hex(0xffffff), 0.3));
    cairo_fill(cr);
  } else if (r == "panel" || r == "popup") {
    const Rgba c = colorParam(p, "color", "purple");
    const double radius = p.value("radius", 40.0);
    panelBox(cr, w, h, radius, c);
    if (p.value("lace", false)) {
      // Faint dots over the panel and a lace edge along its top.
      {
        // The inner block ends the clip before the lace is drawn. The scallops reach up to y h,
        // but the clip stops at h - 6 and would cut their tops off.
        Saved clip(cr);
        roundedRect(cr, 6, 6, w - 12, h - 12, radius);
        cairo_clip(cr);
        drawPattern(cr, Pattern::Dots, 0, 0, w, h, c, lighter(c, 0.22), 0.8);
      }
      // The scallops are 28 wide and touch one another. The loop tests where a scallop starts, so
      // the last may run a little past w - radius: for w 300 and radius 40 there are eight, from x
      // 40 to 264.
      for (double x = radius; x < w - radius; x += 28) ellipse(cr, x + 14, h - 10, 14, 10);
      setColor(cr, withAlpha(hex(0xffffff), 0.9));
      cairo_fill(cr);
    }
    // A heart is given as x, y, size and, if wanted, a colour name as the fourth entry.
    for (const json& hrt : p.value("hearts", json::array())) {
      drawIcon(cr, "heart", hrt[0].get<double>(), hrt[1].get<double>(), hrt[2].get<double>(),
               hrt.size() > 3 ? named(hrt[3].get<std::string>()) : named("pink"));
    }
    if (p.contains("ribbon")) {
      const json& rb = p.at("ribbon");
      ribbon(cr, rb.at("at")[0].get<double>(), rb.at("at")[1].get<double>(), rb.value("width", 240.0),
             rb.value("height", 50.0), named(rb.value("color", std::string("pink"))), rb.at("text").get<std::string>());
    }
    if (p.contains("icon")) {
      drawIcon(cr, str(p, "icon"), p.at("iconAt")[0].get<double>(), p.at("iconAt")[1].get<double>(),
               p.value("iconSize", h * 0.5), named("gold"));
    }
    if (r == "popup") {
      const double titleY = h - 38;
      // The title ribbon grows with the panel up to 320: a width of 400 gives 280, a width of 600
      // gives 320.
      ribbon(cr, w / 2, titleY, std::min(w - 120, 320.0), 56, named("pink"), str(p, "title"));
      const auto lines = p.value("lines", std::vector<std::string>{});
      double y = p.value("linesAt", titleY - 80);
      for (const auto& line : lines) {
        label(cr, line, w / 2, y, 30, w - 60);
        // After the loop y lies one step below the last line, which the placement of the art below
        // relies on.
        y -= 42;
      }
      if (p.contains("art")) {
        // Between the last line and the button row along the bottom edge (up to y 90).
        const std::string a = str(p, "art");
        // With h 400 and two lines, y starts at 282 and ends at 198, so the art is centred at (198
        // + 22 + 90) / 2 = 155. Stars ignore the lines and stay at 62% of the height.
        const double ay = a == "stars" ? h * 0.62 : (y + 22 + 90) / 2;
        art(cr, a, w / 2, ay, a == "stars" ? 56 : 90);
      }
    }
    drawTexts(cr, p.value("texts", json::array()), hex(0xffffff));
  } else if (r == "shade") {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, {0, 0, 0, p.value("alpha", 0.6)});
    cairo_fill(cr);
  } else if (r == "frame") {
    const Rgba c = colorParam(p, "color", "white"), a = colorParam(p, "accent", "pink");
    const bool glow = p.value("glow", false), hollow = p.value("hollow", false);
    // The glow is a filled sheet under the frame, not just a rim, so a hollow frame with glow has
    // a tinted middle.
    if (glow) {
      roundedRect(cr, 1, 1, w - 2, h - 2, 20);
      setColor(cr, withAlpha(a, 0.45));
      cairo_fill(cr);
    }
    roundedRect(cr, 6, 6, w - 12, h - 12, 16);
    // A hollow frame skips only the fill; the path stays for the stroke on the next line.
    if (!hollow) fillGradient(cr, 0, h, 0, 0, hex(0xffffff), lighter(c, 0.2));
    strokeLine(cr, glow ? 7 : 5, a);
  } else if (r == "doneMark") {
    ellipse(cr, w - 22, h - 22, 17, 17);
    fillPreserve(cr, named("green"));
    strokeLine(cr, 3, hex(0xffffff));
    drawIcon(cr, "check", w - 22, h - 22, 24, hex(0xffffff));
  } else if (r == "check") {
    const Rgba c = colorParam(p, "color", "green");
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillPreserve(cr, c);
    strokeLine(cr, 3, hex(0xffffff));
    drawIcon(cr, "check", w / 2, h / 2, w * 0.6, hex(0xffffff));
  } else if (r == "ring") {
    if (p.value("arc", false)) {
      // A piece of 108 degrees, starting at the right and running counter-clockwise. The inset of
      // 6 leaves room for half of the 8 wide stroke.
      cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, kPi * 0.6);
      strokeLine(cr, 8, named("gold"));
    } else {
      ellipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6);
      fillPreserve(cr, withAlpha(hex(0x000000), 0.25));
      strokeLine(cr, 8, withAlpha(hex(0xffffff), 0.5));
    }
  } else if (r == "coinBadge" || r == "videoBadge") {
    const Rgba c = r == "coinBadge" ? named("dark") : named("pink");
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    fillPreserve(cr, withAlpha(c, 0.92));
    strokeLine(cr, 2, hex(0xffffff));
    if (r == "coinBadge") {
      drawIcon(cr, "coin", h / 2, h / 2, h * 0.72, {});
    } else {
      drawIcon(cr, "video", h * 0.6, h / 2, h * 0.6, hex(0xffffff));
      // For 160 by 50 the word is centred at 97.5 with at most 90 of width, so it begins at 52.5,
      // to the right of the icon centred at 30.
      label(cr, "VIDEO", w / 2 + h * 0.35, h / 2, h * 0.42, w - h * 1.4);
    }
  } else if (r == "stripPanel") {
    // Only the upper half shows above the screen's bottom edge.
    roundedRect(cr, 2, 2, w - 4, h - 4, 40);
    // The gradient ends at half the height, so the full colour change falls within the part that
    // shows.
    fillGradient(cr, 0, h, 0, h / 2, hex(0xb48cff), hex(0x7a45d0));
    strokeLine(cr, 5, hex(0xffffff));
  } else if (r == "tabPanel") {
    roundedRect(cr, 3, 3, w - 6, h - 6, 40);
    fillGradient(cr, 0, h, 0, 0, withAlpha(hex(0xb48cff), 0.95), withAlpha(hex(0x7a45d0), 0.95));
    strokeLine(cr, 5, hex(0xffffff));
  } else if (r == "tabColumn") {
    roundedRect(cr, 3, 3, w - 6, h - 6, 24);
    fillPreserve(cr, withAlpha(hex(0xffffff), 0.3));
    strokeLine(cr, 3, withAlpha(hex(0xffffff), 0.8));
  } else if (r == "tabSwitchPanel") {
    roundedRect(cr, 3, 3, w - 6, h - 6, 40);
    fillGradient(cr, 0, h, 0, 0, hex(0xffa3cf), hex(0xff5fa2));
    strokeLine(cr, 5, hex(0xffffff));
  } else if (r == "tabSwitch") {
    // The index is required here, as at() throws on an empty list. 1 means the dress side in
    // purple; other values give the lipstick side in pink.
    const int t = job.index.at(0);
    const Rgba c = t == 1 ? named("purple") : named("pink");
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillGradient(cr, 0, h, 0, 0, hex(0xffffff), hex(0xf1e6ff));
    strokeLine(cr, 5, c);
    drawIcon(cr, t == 1 ? "dress" : "lipstick", w / 2, h / 2, w * 0.5, c);
    ellipse(cr, w - 22, 22, 19, 19);
    fillPreserve(cr, named("gold"));
    strokeLine(cr, 2, hex(0xffffff));
    drawIcon(cr, "swap", w - 22, 22, 26, hex(0xffffff));
  } else if (r == "tabTitle") {
    const int t = job.index.at(0);
    // With w - 40 the tail tips end 2 short of the image edges, which leaves room for their
    // outline.
    ribbon(cr, w / 2, h / 2, w - 40, h - 6, t == 1 ? named("purple") : named("pink"),
           t == 1 ? "DRESS UP" : "MAKE UP");
  } else if (r == "ribbon") {
    ribbon(cr, w / 2, h / 2, w - 44, h - 8, colorParam(p, "color", "pink"), str(p, "text"));
  } else if (r == "rays") {
    rays(cr, w, h, colorParam(p, "color", "gold"));
  } else if (r == "heart") {
    drawIcon(cr, "heart", w / 2, h / 2 + 2, std::min(w, h) - 8, named("red"));
  } else if (r == "letter") {
    const std::string letters = str(p, "letters");
    // Takes one byte by an index that counts from 1, so index 2 of "WARD" gives "A". The letters
    // must therefore be plain ASCII.
    const std::string ch(1, letters.at(static_cast<std::size_t>(job.index.at(0) - 1)));
    TextStyle st{h * 0.9, named("gold"), Font::Heavy, h * 0.05, named("purple"), true};
    drawText(cr, ch, w / 2, h / 2, st);
  } else if (r == "giftBox") {
    giftBox(cr, w, h, p.value("open", false));
  } else if (r == "coin") {
    drawIcon(cr, "coin", w / 2, h / 2, std::min(w, h) - 4, {});
  } else if (r == "logo") {
    logo(cr, w, h);
  } else if (r == "videoButton") {
    roundedRect(cr, 4, 8, w - 8, h - 16, 24);
    fillGradient(cr, 0, h, 0, 0, hex(0xff6b6b), hex(0xd81e1e));
    strokeLine(cr, 4, hex(0xffffff));
    drawIcon(cr, "play", w / 2 + 4, h / 2, h * 0.42, hex(0xffffff));
  } else if (r == "modePanel") {
    const int i = job.index.at(0);
    const Rgba c = i == 1 ? named("pink") : named("purple");
    // The upper panel's top reaches under the top bar on 16:9 phones: it is drawn 16 lower.
    const double top = p.contains("tops") ? p.at("tops").at(static_cast<std::size_t>(i - 1)).get<double>() : 0.0;
    // The panel stands on the bottom edge, so `top` lowers only its upper edge. The fixed label
    // positions below do not move with it.
    panelBox(cr, w, h - top, 40, c);
    cairo_rectangle(cr, 10, 10, w - 20, 60);
    setColor(cr, withAlpha(hex(0xffffff), 0.25));
    cairo_fill(cr);
    if (i == 1) {
      label(cr, "SINGLE", 100, 235, 40, 170);
      label(cr, "PLAYER", 100, 185, 40, 170);
      label(cr, "style at your pace", 100, 130, 18, 170, named("cream"));
    } else {
      // Between the left girl and the bolt (x 412), not across the bolt.
      label(cr, "BATTLE", 280, 330, 34, 150);
    }
  } else if (r == "lightning") {
    lightning(cr, w, h);
  } else if (r == "toggle") {
    toggle(cr, w, h, p.value("on", true));
  } else if (r == "field") {
    roundedRect(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
    fillPreserve(cr, hex(0xffffff));
    strokeLine(cr, 4, named("pink"));
    drawIcon(cr, "pencil", w - h / 2, h / 2, h * 0.45, named("pink"));
  } else if (r == "textArt") {
    const auto lines = p.at("lines").get<std::vector<std::string>>();
    const auto sizes = p.at("sizes").get<std::vector<double>>();
    if (p.value("panel", false)) panelBox(cr, w, h, 36, named("purple"));
    // A line takes 1.25 times its size in height. Sizes 40 and 20 make a block of 75; in an image
    // 200 high it starts at y 137.5, and the lines are centred at 112.5 and 75.
    const double total = [&] {
      double t = 0;
      for (double sz : sizes) t += sz * 1.25;
      return t;
    }();
    // The block's middle: the image's, or lower where something lands over its top.
    double y = p.value("middle", h / 2) + total / 2;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // Sizes pair with lines by position, and at() throws if there are fewer sizes than lines. A
      // surplus size would still count in the total and push the block upward.
      const double sz = sizes.at(k);
      y -= sz * 1.25 / 2;
      label(cr, lines[k], w / 2, y, sz, w - 40, k == 0 ? hex(0xffffff) : named("gold"));
      y -= sz * 1.25 / 2;
    }
  } else if (r == "appIcon") {
    const int i = job.index.at(0);
    roundedRect(cr, 6, 6, w - 12, h - 12, 40);
    fillGradient(cr, 0, h, 0, 0, hex(0xff9ccc), i == 1 ? hex(0x8a4fd8) : hex(0xff4f97));
    strokeLine(cr, 6, hex(0xffffff));
    drawIcon(cr, "hanger", w / 2, h * 0.58, w * 0.48, hex(0xffffff));
    drawIcon(cr, "heart", w / 2, h * 0.3, w * 0.26, named("gold"));
    if (i == 2) {
      // The stars stand at x 30, 70, 110 and 150, in turn 28 and 44 below the top. They gather in
      // one path for the fill that follows.
      for (int k = 0; k < 4; ++k) star(cr, 30 + k * 40, h - 28 - (k % 2) * 16, 12, 4, 4);
      setColor(cr, hex(0xffffff));
      cairo_fill(cr);
    }
  } else if (r == "bow") {
    const Rgba c = named("pink");
    // The loops reach a fixed 140 to either side of the middle whatever the width, so with the
    // stroke the image needs to be at least 283 wide. The knot comes last and covers the point
    // where they meet.
    for (double sgn : {-1.0, 1.0}) {
      cairo_move_to(cr, w / 2, h / 2);
      cairo_curve_to(cr, w / 2 + sgn * 60, h, w / 2 + sgn * 140, h - 4, w / 2 + sgn * 140, h / 2);
      cairo_curve_to(cr, w / 2 + sgn * 140, 4, w / 2 + sgn * 60, 0, w / 2, h / 2);
      fillPreserve(cr, c);
      strokeLine(cr, 3, darker(c, 0.45));
    }
    ellipse(cr, w / 2, h / 2, 22, 26);
    fillPreserve(cr, darker(c, 0.15));
    strokeLine(cr, 3, darker(c, 0.45));
  } else if (r == "loadingText") {
    const int frame = job.index.at(0);
    // Frames count from 1 and add one dot at a time: frame 1 shows the bare word, frame 4 three
    // dots.
    const std::string text = str(p, "text") + std::string(static_cast<std::size_t>(frame - 1), '.');
    double x = w / 2;
    if (p.value("hanger", false)) {
      Saved sv(cr);
      cairo_translate(cr, h * 0.55, h * 0.75);
      // Odd and even frames tilt about 10 degrees in opposite directions. The hanger is drawn
      // below the origin, so it swings from a point above its middle.
      cairo_rotate(cr, (frame % 2 ? 0.18 : -0.18));
      drawIcon(cr, "hanger", 0, -h * 0.25, h * 0.6, hex(0xffffff));
      x = w / 2 + h * 0.4;
    }
    TextStyle st{h * 0.45, hex(0xffffff), Font::Heavy, h * 0.05, named("purple"), true};
    // The fit uses the word with all three dots, whatever the frame, so the letters keep the same
    // size through the animation.
    st.size = fitTextSize(str(p, "text") + "...", st, w - h * 1.2);
    // Left-aligned so the dots grow without moving the word.
    const double full = textWidth(str(p, "text") + "...", st);
    const double start = x - full / 2;
    // drawText() centres on x, so half of this frame's own width is added to the shared left edge:
    // a start of 100 and a width of 80 give 140.
    drawText(cr, text, start + textWidth(text, st) / 2, h / 2, st);
  } else if (r == "vs") {
    star(cr, w / 2, h / 2, w / 2 - 2, w * 0.36, 10);
    fillGradient(cr, 0, h, 0, 0, hex(0xfff06a), hex(0xffa020));
    strokeLine(cr, 3, hex(0xb06000));
    label(cr, "VS", w / 2, h / 2, h * 0.42, w * 0.7, named("red"));
  } else if (r == "spotlight") {
    // The beam is 60 wide at the top and spreads almost to the full width, with the curve rounding
    // its foot. The light fades on the way down, from alpha 0.55 to 0.12.
    cairo_move_to(cr, w / 2 - 30, h);
    cairo_line_to(cr, w / 2 + 30, h);
    cairo_line_to(cr, w - 4, 30);
    cairo_curve_to(cr, w * 0.7, 0, w * 0.3, 0, 4, 30);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this only gives up ours.
    cairo_pattern_destroy(g);
  } else {
    // The message names both the job's file and the recipe, so a misspelt entry can be found in
    // the manifest.
    throw std::runtime_error(job.file + ": unknown recipe " + r);
  }
  return s;
}

}  // namespace contentgen
