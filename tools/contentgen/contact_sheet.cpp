#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

struct Group {
  std::string name;
  std::vector<std::string> files;
};

std::string groupOf(const std::string& file) {
  auto starts = [&](const char* p) { return file.rfind(p, 0) == 0; };
  if (starts("PlayAreaCharcter") || starts("DressupItem_")) return "character-and-items";
  if (starts("PlayAreaSubThumb_") || starts("PlayAreaSubPenalThumb") || starts("DressupPenalThumb") ||
      starts("MakeupPenalThumb") || starts("PenalThumbColor") || starts("PlayareaSubPanelIcon") ||
      starts("ThumbCoinPenal"))
    return "thumbnails";
  if (starts("GameAvatar_") || starts("Profile_Tag_")) return "avatars-and-badges";
  if (starts("PlayAreaBg_") || file.find("BG") != std::string::npos || file.find("Bg") != std::string::npos ||
      starts("SplashScreen.") || starts("lodingscreen") || starts("Cunncting"))
    return "backdrops";
  return "ui";
}

// A surface from a PNG file, or nothing.
cairo_surface_t* load(const fs::path& p) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (double yy = y; yy < y + h; yy += 12) {
    for (double xx = x; xx < x + w; xx += 12) {
      const bool dark = (static_cast<int>((xx - x) / 12) + static_cast<int>((yy - y) / 12)) % 2;
      cairo_rectangle(cr, xx, yy, std::min(12.0, x + w - xx), std::min(12.0, y + h - yy));
      setColor(cr, dark ? hex(0xd8d8de) : hex(0xf2f2f6));
      cairo_fill(cr);
    }
  }
}

int writeGroup(const Group& g, const fs::path& assets, const fs::path& outDir) {
  const bool big = g.name == "backdrops";
  const int cols = big ? 6 : 8, rows = big ? 2 : 6;
  const int cellW = big ? 300 : 200, cellH = big ? 520 : 230, pic = big ? 480 : 190;
  int pages = 0;
  for (std::size_t first = 0; first < g.files.size(); first += static_cast<std::size_t>(cols * rows)) {
    Surface page(cols * cellW, rows * cellH);
    cairo_t* cr = page.cr();
    setColor(cr, hex(0xffffff));
    cairo_paint(cr);
    for (int k = 0; k < cols * rows && first + static_cast<std::size_t>(k) < g.files.size(); ++k) {
      const std::string& file = g.files[first + static_cast<std::size_t>(k)];
      const double x = (k % cols) * cellW + 5, y = (k / cols) * cellH + 5;
      checker(cr, x, y, cellW - 10, pic);
      if (cairo_surface_t* img = load(assets / file)) {
        paintFitted(cr, img, x, y, cellW - 10, pic);
        cairo_surface_destroy(img);
      } else {
        drawText(cr, "MISSING", x + (cellW - 10) / 2.0, y + pic / 2.0, {20, hex(0xff0000), Font::Heavy});
      }
      TextStyle st{11, hex(0x222222), Font::Sans};
      st.size = fitTextSize(file, st, cellW - 12);
      drawText(cr, file, x + (cellW - 10) / 2.0, y + pic + 16, st);
    }
    ++pages;
    const fs::path name = outDir / ("sheet-" + g.name + "-" + std::to_string(pages) + ".png");
    const std::string bytes = page.png();
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + name.string());
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return pages;
}

// Girls built from the generated files: the body, then every layer at its layout position in
// the game's drawing order, with item k in every category.
int writeLooks(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  const Layout& l = m.layout;
  const int looks = 6;
  const double k = 0.22;
  const int cellW = static_cast<int>(l.body[0] * k) + 20, cellH = static_cast<int>(l.body[1] * k) + 20;
  Surface page(cellW * looks, cellH);
  cairo_t* cr = page.cr();
  setColor(cr, hex(0xf6f0ff));
  cairo_paint(cr);
  auto place = [&](const std::string& file, double cx, double cy, double parentH, double px, double py) {
    cairo_surface_t* img = load(assets / file);
    if (!img) return;
    const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // (cx, cy) is the centre in the parent's y-up units; the parent's top-left sits at (px, py).
    cairo_set_source_surface(cr, img, px + cx - w / 2, py + (parentH - cy) - h / 2);
    cairo_paint(cr);
    cairo_surface_destroy(img);
  };
  for (int n = 0; n < looks; ++n) {
    const int item = 1 + n * 3;
    Saved s(cr);
    cairo_translate(cr, n * cellW + 10, 10);
    cairo_scale(cr, k, k);
    const double bodyH = l.body[1];
    auto pick = [&](int c) { return std::min(item, l.itemCount.at(c)); };
    auto layer = [&](int c) {
      const Box& b = l.layer.at(c);
      const std::string file = "DressupItem_" + std::to_string(c) + "_" + std::to_string(pick(c)) + ".png";
      if (b.parent == "face") {
        place(file, b.x, b.y, l.face.h, l.face.x - l.face.w / 2.0, bodyH - l.face.y - l.face.h / 2.0);
      } else {
        place(file, b.x, b.y, bodyH, 0, 0);
      }
    };
    const bool dress = n % 2 == 0;
    place("PlayAreaCharcter.png", l.body[0] / 2.0, bodyH / 2, bodyH, 0, 0);
    const double fx = l.face.x - l.face.w / 2.0, fy = bodyH - l.face.y - l.face.h / 2.0;
    place("PlayAreaCharcterEyeBackPart.png", l.eyeBack.x, l.eyeBack.y, l.face.h, fx, fy);
    layer(14);
    place("PlayAreaCharcterFace.png", l.face.x, l.face.y, bodyH, 0, 0);
    for (int c : {15, 17, 16, 18, 19, 22}) layer(c);
    for (int c : {8, 9, 24, 1, 2, 20, 3, 4, 5}) {
      if (dress && (c == 2 || c == 3 || c == 4)) continue;
      if (!dress && (c == 1 || c == (n % 4 == 1 ? 4 : 3))) continue;
      layer(c);
    }
    place("PlayAreaCharcterHand.png", l.body[0] / 2.0, bodyH / 2, bodyH, 0, 0);
    layer(7);
    layer(6);
    place("PlayAreaCharcterFinger.png", l.body[0] / 2.0, bodyH / 2, bodyH, 0, 0);
    for (int c : {11, 13, 21, 23, 10}) layer(c);
    cairo_rectangle(cr, 0, 0, l.body[0], bodyH);
    strokeLine(cr, 6, hex(0xff5fa2));
  }
  const fs::path name = outDir / "sheet-looks-1.png";
  const std::string bytes = page.png();
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + name.string());
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return 1;
}

}  // namespace

int writeContactSheets(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  fs::create_directories(outDir);
  std::map<std::string, Group> groups;
  for (const auto& job : m.jobs) {
    const std::string g = groupOf(job.file);
    groups[g].name = g;
    groups[g].files.push_back(job.file);
  }
  int pages = writeLooks(m, assets, outDir);
  for (const auto& [name, g] : groups) pages += writeGroup(g, assets, outDir);
  return pages;
}

}  // namespace contentgen
