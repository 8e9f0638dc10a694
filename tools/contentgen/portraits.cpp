// Avatars (twelve faces and a locked one), rank badges 1 to 13, and the dressed girls of the
// menus, all drawn from the same character and items as the play screen.
#include <cmath>
#include <stdexcept>

#include "character.h"
#include "figure.h"
#include "items.h"
#include "recipes.h"

namespace contentgen {
namespace {

// Maps a body-unit box onto the surface below `headroom` pixels left free at the top (keeping
// the aspect, centred) and draws the look.
// The figure fills the image below `headroom`; `scale` (at most 1) draws her smaller with her
// feet where they were, `dx` moves her sideways and `lift` up by that many pixels, so that a
// girl the screen places near its edge stays on it and one a button stands on steps back.
void drawLookInto(Surface& s, const Look& look, double cx, double cy, double boxW, double boxH,
                  double headroom = 0, double scale = 1, double dx = 0, double lift = 0) {
  cairo_t* cr = s.cr();
  const double full = std::min(s.width() / boxW, (s.height() - headroom) / boxH);
  const double k = full * scale;
  Saved saved(cr);
  cairo_translate(cr, s.width() / 2.0 + dx,
                  (s.height() + headroom) / 2.0 + boxH * full * (1 - scale) / 2.0 - lift);
  cairo_scale(cr, k, -k);
  cairo_translate(cr, -cx, -cy);
  drawCharacter(cr, look);
}

Look avatarLook(int n) {
  Look l;
  l.item.fill(-1);
  l.skin = (n * 5) % 6;
  l.item[2] = n;               // top
  l.item[13] = n;              // hair
  l.item[14] = (n % 11) + 1;   // eyes
  l.item[15] = (n % 11) + 1;   // blush
  l.item[16] = (n % 12) + 1;   // lashes
  l.item[18] = (n % 14) + 1;   // brows
  l.item[19] = (n % 12) + 1;   // lips
  if (n % 3 == 0) l.item[21] = n;  // earrings
  if (n % 4 == 1) l.item[23] = n;  // a hair piece
  return l;
}

void drawAvatar(Surface& s, int n) {
  cairo_t* cr = s.cr();
  const double w = s.width(), h = s.height();
  static const std::uint32_t kBacks[] = {0xff9ac6, 0xb48cff, 0x7fd1c7, 0xffc36b, 0x8ecae6, 0xf4a261,
                                         0x90be6d, 0xf15bb5, 0x9b5de5, 0x00bbf9, 0xffd6e0, 0x06d6a0};
  // The matchmaking screen cuts its window in the backdrop by this picture's pixels and runs the
  // reel of pictures 10 units right of it: the card is drawn 10 in from each side, and the
  // whole box is filled at the least alpha there is (unseen) so that the window keeps the full
  // box and the shifted card shows whole in it.
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, withAlpha(hex(0xffffff), 1.0 / 255.0));
  cairo_fill(cr);
  const double in = 10;
  roundedRect(cr, 3 + in, 3, w - 6 - 2 * in, h - 6, 34);
  const Rgba back = n == 0 ? hex(0x8c8799) : hex(kBacks[(n - 1) % 12]);
  fillGradient(cr, 0, 0, 0, h, lighter(back, 0.45), back);
  cairo_new_path(cr);
  {
    Saved clip(cr);
    roundedRect(cr, 3 + in, 3, w - 6 - 2 * in, h - 6, 34);
    cairo_clip(cr);
    if (n == 0) {
      // Locked: a grey silhouette and a padlock.
      Saved sil(cr);
      yUp(cr, h);
      ellipse(cr, w / 2, h * 0.58, w * 0.24, h * 0.26);
      ellipse(cr, w / 2, -h * 0.05, w * 0.46, h * 0.32);
      setColor(cr, hex(0x5f5a6b));
      cairo_fill(cr);
      drawIcon(cr, "lock", w / 2, h * 0.45, w * 0.42, hex(0xffd36b));
    } else {
      drawLookInto(s, avatarLook(n), 526, 2250, 620, 660);
    }
  }
  roundedRect(cr, 3 + in, 3, w - 6 - 2 * in, h - 6, 34);
  strokeLine(cr, 6, hex(0xffffff));
}

void drawBadge(Surface& s, int rank) {
  cairo_t* cr = s.cr();
  yUp(cr, s.height());
  const double w = s.width(), h = s.height(), cx = w / 2;
  // Tiers of three: bronze, silver, gold, crystal; the thirteenth is the crown.
  static const std::uint32_t kTier[][2] = {
      {0xe0a070, 0x9a5a2a}, {0xe8eef4, 0x8a96a6}, {0xffe066, 0xc08a10}, {0x9ff0ff, 0x3a8ad0}};
  const int tier = rank >= 13 ? 3 : (rank - 1) / 3;
  const Rgba light = rank >= 13 ? hex(0xffb3e6) : hex(kTier[tier][0]);
  const Rgba dark = rank >= 13 ? hex(0x8a2bb8) : hex(kTier[tier][1]);
  if (tier >= 2 || rank >= 13) {
    // Wings behind the shield from gold up.
    for (double sgn : {-1.0, 1.0}) {
      cairo_move_to(cr, cx + sgn * w * 0.2, h * 0.62);
      cairo_curve_to(cr, cx + sgn * w * 0.47, h * 0.82, cx + sgn * w * 0.47, h * 0.5, cx + sgn * w * 0.44, h * 0.36);
      cairo_curve_to(cr, cx + sgn * w * 0.38, h * 0.4, cx + sgn * w * 0.3, h * 0.42, cx + sgn * w * 0.2, h * 0.42);
      cairo_close_path(cr);
      fillPreserve(cr, hex(0xffffff));
      strokeLine(cr, 2, dark);
    }
  }
  cairo_move_to(cr, cx, h * 0.08);
  cairo_curve_to(cr, cx + w * 0.36, h * 0.24, cx + w * 0.36, h * 0.6, cx + w * 0.34, h * 0.8);
  cairo_line_to(cr, cx - w * 0.34, h * 0.8);
  cairo_curve_to(cr, cx - w * 0.36, h * 0.6, cx - w * 0.36, h * 0.24, cx, h * 0.08);
  cairo_close_path(cr);
  fillGradient(cr, 0, h, 0, 0, lighter(light, 0.3), dark);
  strokeLine(cr, 4, darker(dark, 0.3));
  // Stars along the top: one, two or three within the tier.
  const int stars = rank >= 13 ? 3 : (rank - 1) % 3 + 1;
  for (int k = 0; k < stars; ++k) {
    const double x = cx + (k - (stars - 1) / 2.0) * 22;
    star(cr, x, h * 0.68, 9, 4, 5);
    fillPreserve(cr, hex(0xffffff));
    strokeLine(cr, 1.5, dark);
  }
  if (rank >= 13) {
    cairo_move_to(cr, cx - 28, h * 0.82);
    cairo_line_to(cr, cx - 30, h * 0.97);
    cairo_line_to(cr, cx - 14, h * 0.88);
    cairo_line_to(cr, cx, h * 0.99);
    cairo_line_to(cr, cx + 14, h * 0.88);
    cairo_line_to(cr, cx + 30, h * 0.97);
    cairo_line_to(cr, cx + 28, h * 0.82);
    cairo_close_path(cr);
    fillPreserve(cr, named("gold"));
    strokeLine(cr, 2, hex(0xa07000));
  }
  TextStyle st{h * 0.32, hex(0xffffff), Font::Heavy, 2.5, darker(dark, 0.3), true};
  drawText(cr, std::to_string(rank), cx, h * 0.4, st);
}

Look girlLook(int n) {
  Look l = startingLook();
  l.skin = n % 6;
  for (int c = 1; c <= 24; ++c) {
    if (c == 12) continue;
    l.item[static_cast<std::size_t>(c)] = 1 + (n * 3 + c * 5) % 10;
  }
  // Either a dress or a top with jeans or a skirt.
  if (n % 3 == 0) {
    l.item[2] = l.item[3] = l.item[4] = -1;
  } else {
    l.item[1] = -1;
    if (n % 3 == 1) l.item[4] = -1; else l.item[3] = -1;
  }
  if (n % 2 == 0) l.item[5] = -1;
  if (n % 4 != 1) l.item[10] = -1;
  if (n % 3 != 2) l.item[20] = -1;
  return l;
}

}  // namespace

Surface renderPortrait(const Job& job) {
  Surface s(job.w, job.h);
  if (job.recipe == "avatar") {
    drawAvatar(s, job.index.at(0));
  } else if (job.recipe == "badge") {
    drawBadge(s, job.index.at(0));
  } else if (job.recipe == "girl") {
    const auto looks = job.params.at("looks").get<std::vector<int>>();
    const auto i = static_cast<std::size_t>(job.index.at(0) - 1);
    const int n = looks.at(i);
    // Per girl, where her screen needs it: [scale, dx] or [scale, dx, lift].
    double scale = 1, dx = 0, lift = 0;
    if (job.params.contains("fits")) {
      const auto fit = job.params.at("fits").at(i).get<std::vector<double>>();
      scale = fit.at(0);
      dx = fit.at(1);
      if (fit.size() > 2) lift = fit.at(2);
    }
    // The whole figure: x 150..950, y 30..2700 of the body.
    drawLookInto(s, girlLook(n), 545, 1365, 820, 2680, job.params.value("headroom", 0.0), scale,
                 dx, lift);
  } else {
    throw std::runtime_error(job.file + ": unknown portrait recipe " + job.recipe);
  }
  return s;
}

}  // namespace contentgen
