/*
 * Draws the image for a job, choosing the drawing code by the job's recipe name. The character's
 * parts and items are drawn in the units of their parent, body or face, so the transform has to be
 * set on the surface before a draw call. Icons reuse that same item drawing: a preview is made on
 * a surface of its own, then clipped and painted onto the icon's background. Screens may be drawn
 * taller than the image and squeezed, and names not handled here go on to the portrait or
 * interface code.
 */
#include "recipes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backdrops.h"
#include "character.h"
#include "figure.h"
#include "items.h"

namespace contentgen {
namespace {

// The index holds the numbers from the file name's %d fields, so a manifest entry with too few
// ranges for its recipe fails here with the file's name.
int indexAt(const Job& job, std::size_t i) {
  if (i >= job.index.size()) throw std::runtime_error(job.file + ": the recipe needs an index");
  return job.index[i];
}

// A square surface of `px` pixels showing the parent-unit square of side `side` round (cx, cy).
Surface regionSurface(int pxW, int pxH, double cx, double cy, double sideW, double sideH) {
  Surface s(pxW, pxH);
  // Cairo applies the transform added last to the coordinates first, so the scale to pixels must
  // be set before boxOf places the region. A side of 130 units on 240 pixels is enlarged about
  // 1.85 times.
  cairo_scale(s.cr(), pxW / sideW, pxH / sideH);
  boxOf(s.cr(), cx, cy, sideW, sideH);
  return s;
}

const Rgba kIconBack[] = {hex(0xffe3f1), hex(0xeae2ff), hex(0xdff6f4), hex(0xfff2d6)};

void iconBackground(cairo_t* cr, int w, int h, const Rgba& c) {
  roundedRect(cr, 2, 2, w - 4, h - 4, 16);
  fillGradient(cr, 0, 0, 0, h, lighter(c, 0.5), c);
  // The gradient fill leaves its path current, as the stroke after the fill in categoryThumb
  // relies on. Left here, the card's outline would join the next clip path and widen it to the
  // whole card.
  cairo_new_path(cr);
}

// What an item looks like, for its icon: face make-up on a piece of face, head wear on the
// head, everything else alone, cropped to what it covers.
Surface itemPreview(const Layout& layout, int category, int item, int px) {
  // The result isn't always px wide: an item drawn alone comes back at its cropped size, so
  // callers must scale it to fit. The backdrop has no layer box and can't be previewed here.
  const Box& b = layout.layer.at(category);
  const Skin skin = skinTone(0);
  if (b.parent == "face") {
    // Small features still show some face around them: a box of 60 by 20 is shown in a square of
    // 130 units, one of 200 by 90 in a square of 200.
    const double side = std::max({static_cast<double>(b.w), static_cast<double>(b.h), 130.0});
    Surface s = regionSurface(px, px, b.x, b.y, side, side);
    cairo_t* cr = s.cr();
    drawEyeBack(cr);
    // Eyes (category 14) lie between the eye back and the face, so the previewed eyes replace the
    // default ones here. Drawing them after the face, like other make-up, would put them on top of
    // it.
    drawItem(cr, 14, category == 14 ? item : 1);
    drawFace(cr, skin);
    if (category != 14) drawItem(cr, category, item);
    return s;
  }
  if (category == 10 || category == 13 || category == 21 || category == 23) {
    const double side = std::max(b.w, b.h) * (category == 21 ? 1.0 : 0.92);
    const double cy = category == 21 ? 2250 : b.y;
    Surface s = regionSurface(px, px, b.x, cy, side, side);
    cairo_t* cr = s.cr();
    {
      // These three draw in face units, so the origin moves to the face just for this block; the
      // hair and the item after it are in body units.
      Saved saved(cr);
      cairo_translate(cr, figure::kFaceOrigin.x, figure::kFaceOrigin.y);
      drawEyeBack(cr);
      drawItem(cr, 14, 1);
      drawFace(cr, skin);
    }
    // Head wear and earrings on a girl with her hair; the hair itself on the bare head.
    if (category != 13) drawItem(cr, 13, 1);
    drawItem(cr, category, item);
    return s;
  }
  // Alone: draw at a reduced scale, then crop to the covered pixels.
  const double k = std::min(1.0, 400.0 / std::max(b.w, b.h));
  // A very thin box could round to no pixels: 1 by 2000 has k = 0.2 and a width of 0.2, which is
  // raised to 1.
  const int w = std::max(1, static_cast<int>(std::lround(b.w * k)));
  const int h = std::max(1, static_cast<int>(std::lround(b.h * k)));
  Surface full = regionSurface(w, h, b.x, b.y, b.w, b.h);
  drawItem(full.cr(), category, item);
  const PixelBox box = opaqueBox(full.surface());
  // The 8 extra pixels leave 4 on either side along the longer direction. Pixels covering x 100 to
  // 200 and y 50 to 90 give a side of 108 and offsets of -96 and -16, so they land at x 4 to 104
  // and y 34 to 74, centred. An item that covers nothing gives one transparent pixel.
  const int side = box.empty() ? 1 : std::max(box.x1 - box.x0, box.y1 - box.y0) + 8;
  Surface crop(side, side);
  if (!box.empty()) {
    cairo_set_source_surface(crop.cr(), full.surface(), (side - (box.x1 + box.x0)) / 2.0,
                             (side - (box.y1 + box.y0)) / 2.0);
    cairo_paint(crop.cr());
  }
  return crop;
}

Surface backdropThumb(int index, int px) {
  Surface full(864, 1400);
  drawBackdrop(full, index);
  Surface s(px, px);
  // The design area's middle: a square of 640 round the girl's height.
  const double k = px / 640.0;
  cairo_scale(s.cr(), k, k);
  // The offsets are in the full picture's pixels because the scale is already set. The square
  // spans x 112 to 752, centred in the width of 864, and y 432 to 1072.
  cairo_set_source_surface(s.cr(), full.surface(), -112, -(132 + 300));
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(s.cr()), CAIRO_FILTER_GOOD);
  cairo_paint(s.cr());
  return s;
}

}  // namespace

Surface renderItemImage(const Layout& layout, int category, int item) {
  const Box& b = layout.layer.at(category);
  Surface s(b.w, b.h);
  boxOf(s.cr(), b.x, b.y, b.w, b.h);
  drawItem(s.cr(), category, item);
  return s;
}

Surface renderCharacterPart(const Job& job, const Layout& layout) {
  const Skin skin = skinTone(0);
  // Items take their size from the layer box, not from the job; renderAll refuses the image if the
  // two differ.
  if (job.recipe == "item") return renderItemImage(layout, indexAt(job, 0), indexAt(job, 1));
  Surface s(job.w, job.h);
  cairo_t* cr = s.cr();
  if (job.recipe == "body") {
    yUp(cr, job.h);
    drawBody(cr, skin);
  } else if (job.recipe == "face") {
    yUp(cr, job.h);
    drawFace(cr, skin);
  } else if (job.recipe == "hand" || job.recipe == "finger") {
    // Centred on the body's centre.
    boxOf(cr, layout.body[0] / 2.0, layout.body[1] / 2.0, job.w, job.h);
    if (job.recipe == "hand")
      drawHands(cr, skin);
    else
      drawFingers(cr, skin);
  } else if (job.recipe == "eyeback") {
    boxOf(cr, layout.eyeBack.x, layout.eyeBack.y, job.w, job.h);
    drawEyeBack(cr);
  } else {
    throw std::runtime_error(job.file + ": unknown character recipe " + job.recipe);
  }
  return s;
}

Surface renderIcon(const Job& job, const Layout& layout) {
  Surface s(job.w, job.h);
  cairo_t* cr = s.cr();
  const int pad = 7;
  if (job.recipe == "stripIcon") {
    const int c = indexAt(job, 0), i = indexAt(job, 1);
    iconBackground(cr, job.w, job.h, kIconBack[c % 4]);
    if (c == 12) {
      // The thumbnail is made at its final size and painted unscaled, while an item preview is
      // made at 240 and fitted. Both are squared on the width.
      Surface t = backdropThumb(i, job.w - 2 * pad);
      Saved saved(cr);
      roundedRect(cr, pad, pad, job.w - 2 * pad, job.h - 2 * pad, 12);
      cairo_clip(cr);
      cairo_set_source_surface(cr, t.surface(), pad, pad);
      cairo_paint(cr);
    } else {
      Surface p = itemPreview(layout, c, i, 240);
      Saved saved(cr);
      roundedRect(cr, pad, pad, job.w - 2 * pad, job.h - 2 * pad, 12);
      cairo_clip(cr);
      paintFitted(cr, p.surface(), pad, pad, job.w - 2 * pad, job.h - 2 * pad);
    }
  } else if (job.recipe == "resetIcon") {
    iconBackground(cr, job.w, job.h, hex(0xeeeeee));
    Saved saved(cr);
    yUp(cr, job.h);
    drawIcon(cr, "hanger", job.w / 2.0, job.h * 0.58, job.w * 0.5, hex(0x8a4fd8));
    // The arc covers 5 of a circle's 6.28 radians, leaving the gap on the right.
    cairo_arc(cr, job.w * 0.5, job.h * 0.58, job.w * 0.36, 0.6, 5.6);
    strokeLine(cr, 5, hex(0xff5fa2));
    drawText(cr, "BASIC", job.w / 2.0, job.h * 0.16, {15, hex(0x8a4fd8), Font::Heavy});
  } else if (job.recipe == "categoryThumb") {
    const int n = indexAt(job, 0), look = indexAt(job, 1);
    const int tab = job.params.value("tab", 1);
    // The second tab continues the numbering: its picture 3 is category 15.
    const int c = tab == 1 ? n : n + 12;
    const bool selected = look == 1;
    ellipse(cr, job.w / 2.0, job.h / 2.0, job.w / 2.0 - 2, job.h / 2.0 - 2);
    if (selected)
      fillGradient(cr, 0, 0, 0, job.h, hex(0xff9ccc), hex(0xff4f97));
    else
      fillGradient(cr, 0, 0, 0, job.h, hex(0xffffff), hex(0xe6dcff));
    strokeLine(cr, selected ? 5 : 3, selected ? hex(0xffffff) : hex(0xb9a3e8));
    // This leaves 11 pixels on either side, matching the offsets of 11 used for painting below;
    // change them together.
    const int inner = job.w - 22;
    if (c == 12) {
      Surface t = backdropThumb(3, inner);
      Saved saved(cr);
      ellipse(cr, job.w / 2.0, job.h / 2.0, inner / 2.0, inner / 2.0);
      cairo_clip(cr);
      cairo_set_source_surface(cr, t.surface(), 11, 11);
      cairo_paint(cr);
    } else {
      // The item that reads best at this size stands for its category.
      const int shown = c == 21 ? 4 : (c == 23 ? 1 : (c == 20 ? 8 : 2));
      Surface p = itemPreview(layout, c, shown, 200);
      Saved saved(cr);
      ellipse(cr, job.w / 2.0, job.h / 2.0, inner / 2.0, inner / 2.0);
      cairo_clip(cr);
      paintFitted(cr, p.surface(), 11, 11, inner, inner);
    }
  } else {
    throw std::runtime_error(job.file + ": unknown icon recipe " + job.recipe);
  }
  return s;
}

Surface render(const Job& job, const Layout& layout) {
  static const char* kCharacter[] = {"body", "face", "hand", "finger", "eyeback", "item"};
  // A name listed here also needs its own branch in renderIcon, which throws on one it doesn't
  // know.
  static const char* kIcons[] = {"stripIcon", "resetIcon", "categoryThumb"};
  static const char* kPortraits[] = {"avatar", "badge", "girl"};
  auto in = [&](const auto& list) {
    return std::any_of(std::begin(list), std::end(list),
                       [&](const char* r) { return job.recipe == r; });
  };
  if (in(kCharacter)) return renderCharacterPart(job, layout);
  if (in(kIcons)) return renderIcon(job, layout);
  if (in(kPortraits)) return renderPortrait(job);
  if (job.recipe == "backdrop") {
    Surface s(job.w, job.h);
    drawBackdrop(s, indexAt(job, 0));
    return s;
  }
  if (job.recipe == "screen") {
    // A picture the screen stretches vertically ("stretchY") is drawn at its shown height and
    // squeezed into the image, so that the stretch gives back round sparkles and level text.
    const double stretch = job.params.value("stretchY", 1.0);
    // With a height of 800 and stretchY 1.25 the picture is drawn 1000 high, then squeezed by 0.8.
    Surface shown(job.w, static_cast<int>(std::lround(job.h * stretch)));
    drawScreenBackground(shown, job.params.at("theme").get<std::string>());
    applyScreenOverlays(shown, job.params);
    // Without a stretch the drawing is returned as it is, with no resampling to soften it.
    if (shown.height() == job.h) return shown;
    Surface s(job.w, job.h);
    // The factor comes from the rounded height, not from stretchY, so the picture ends exactly at
    // the image's edge.
    cairo_scale(s.cr(), 1, static_cast<double>(job.h) / shown.height());
    cairo_set_source_surface(s.cr(), shown.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(s.cr()), CAIRO_FILTER_GOOD);
    cairo_paint(s.cr());
    return s;
  }
  // A recipe matched by none of the above ends up here, misspelt names included.
  return renderUi(job);
}

}  // namespace contentgen
