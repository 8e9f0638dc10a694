/*
 * Draws PNG pages on which a person can judge the generated pictures. writeContactSheets sorts the
 * manifest's jobs into groups by file name, draws the composed pages (looks, screens, full-screen
 * fits, buttons, worn items) and then the plain grids, and returns how many pages it made. The
 * composed figures and screens go through Composer: each put draws one picture and returns its
 * Placed frame, which then serves as the parent for the pictures on top of it. The pictures are
 * read from the assets folder, so they have to be generated first. A picture that cannot be loaded
 * leaves a gap or a mark on its page, while a page that cannot be opened for writing throws.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// The files of one sheet series, in manifest order; the name picks the grid size and goes into the
// sheets' file names.
struct Group {
  std::string name;
  std::vector<std::string> files;
};

// The tests run from top to bottom and the first match wins, so a new prefix must stand above any
// broader test that would also catch it. "PlayAreaCharcterHand.png" stops at the first line,
// "UserProfileBg.png" falls through to the backdrops.
std::string groupOf(const std::string& file) {
  // rfind from position 0 can match at the very start or not at all, which makes it a prefix test.
  auto starts = [&](const char* p) { return file.rfind(p, 0) == 0; };
  if (starts("PlayAreaCharcter") || starts("DressupItem_")) return "character-and-items";
  if (starts("PlayAreaSubThumb_") || starts("PlayAreaSubPenalThumb") || starts("DressupPenalThumb") ||
      starts("MakeupPenalThumb") || starts("PenalThumbColor") || starts("PlayareaSubPanelIcon") ||
      starts("ThumbCoinPenal"))
    return "thumbnails";
  if (starts("GameAvatar_") || starts("Profile_Tag_")) return "avatars-and-badges";
  // "BG" and "Bg" count anywhere in the name and the case matters, so "QRLS_BG.png" and
  // "LS_BG.png" land here without a prefix of their own.
  if (starts("PlayAreaBg_") || file.find("BG") != std::string::npos || file.find("Bg") != std::string::npos ||
      starts("SplashScreen.") || starts("lodingscreen") || starts("Cunncting"))
    return "backdrops";
  // The rest goes here, so each job of the manifest shows up on some sheet.
  return "ui";
}

// A surface from a PNG file, or nothing.
cairo_surface_t* load(const fs::path& p) {
  // On failure cairo still returns a surface object, one in an error state, so the status has to
  // be asked and even the failed surface destroyed. A surface that is returned belongs to the
  // caller.
  cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// A grey checkerboard behind a picture, so that its transparent parts can be told from white ones.
// Tiles are 12 units wide and the last ones are cut to fit: in a width of 190 the sixteenth column
// starts at 180 and is 10 wide.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (double yy = y; yy < y + h; yy += 12) {
    for (double xx = x; xx < x + w; xx += 12) {
      // Column plus row number: an odd sum is dark, so neighbours differ in both directions.
      const bool dark = (static_cast<int>((xx - x) / 12) + static_cast<int>((yy - y) / 12)) % 2;
      cairo_rectangle(cr, xx, yy, std::min(12.0, x + w - xx), std::min(12.0, y + h - yy));
      setColor(cr, dark ? hex(0xd8d8de) : hex(0xf2f2f6));
      cairo_fill(cr);
    }
  }
}

// Spreads a group over as many pages as it needs and returns their number. With 48 cells to a
// page, 50 files give two pages, the second holding two pictures at the full page size.
int writeGroup(const Group& g, const fs::path& assets, const fs::path& outDir) {
  const bool big = g.name == "backdrops";
  const int cols = big ? 6 : 8, rows = big ? 2 : 6;
  // The 40 units of cell height beyond `pic` hold the file name under the picture and the gaps.
  const int cellW = big ? 300 : 200, cellH = big ? 520 : 230, pic = big ? 480 : 190;
  int pages = 0;
  for (std::size_t first = 0; first < g.files.size(); first += static_cast<std::size_t>(cols * rows)) {
    Surface page(cols * cellW, rows * cellH);
    cairo_t* cr = page.cr();
    setColor(cr, hex(0xffffff));
    cairo_paint(cr);
    // The second condition ends the last page early when the files run out.
    for (int k = 0; k < cols * rows && first + static_cast<std::size_t>(k) < g.files.size(); ++k) {
      const std::string& file = g.files[first + static_cast<std::size_t>(k)];
      // Integer division and remainder turn k into a cell: with 8 columns of 200 x 230, k = 9 is
      // column 1, row 1, at x 205, y 235 with the margin of 5.
      const double x = (k % cols) * cellW + 5, y = (k / cols) * cellH + 5;
      checker(cr, x, y, cellW - 10, pic);
      if (cairo_surface_t* img = load(assets / file)) {
        paintFitted(cr, img, x, y, cellW - 10, pic);
        cairo_surface_destroy(img);
      } else {
        // A missing file is marked in its cell instead of stopping the run, so one sheet can show
        // all the gaps of a group.
        drawText(cr, "MISSING", x + (cellW - 10) / 2.0, y + pic / 2.0, {20, hex(0xff0000), Font::Heavy});
      }
      TextStyle st{11, hex(0x222222), Font::Sans};
      st.size = fitTextSize(file, st, cellW - 12);
      drawText(cr, file, x + (cellW - 10) / 2.0, y + pic + 16, st);
    }
    ++pages;
    // `pages` has just been raised, so the numbering in the file names starts at 1.
    const fs::path name = outDir / ("sheet-" + g.name + "-" + std::to_string(pages) + ".png");
    const std::string bytes = page.png();
    // Binary mode, because a text mode may change line-end bytes and spoil the PNG.
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + name.string());
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return pages;
}

// Where a placed image ended up on the page: its lower-left corner in page units (y up) and
// its total scale, so that children can be placed in its own units as the game does.
struct Placed {
  // `w` and `h` are the picture's own size before scaling. A local point x lands at x0 + x * k, or
  // at x0 + (w - x) * k when mirrored; x0 stays the left edge on the page either way. With x0 100,
  // k 0.5 and w 200, x 30 lands at 115, mirrored at 185. The defaults describe the page itself.
  double x0 = 0, y0 = 0, k = 1, w = 0, h = 0;
  bool flip = false;  // mirrored horizontally
};

// What a composed girl wears: the item per category 1..24, -1 for a hidden layer.
using Worn = std::array<int, 25>;

// The neutral outfit the worn pages dress: the starting top, skirt, shoes, hair and make-up,
// no accessories.
Worn neutralOutfit() {
  Worn w;
  // Hidden is the starting state, so a category counts as worn only if it is named below. The
  // array has 25 slots so that a category number indexes it directly; slot 0 stays unused.
  w.fill(-1);
  for (int c : {2, 4, 8, 13, 14, 15, 16, 18, 19}) w[static_cast<std::size_t>(c)] = 0;
  return w;
}

// The neutral outfit with item `item` of category `c` put on through the garment rules: a dress
// replaces the top and the legwear, a top comes with the skirt, jeans and skirt replace each other.
Worn wearing(int c, int item) {
  Worn w = neutralOutfit();
  w[static_cast<std::size_t>(c)] = item;
  // Runs after the item is set, and clears the top and skirt that the neutral outfit brought
  // along, which would otherwise be drawn over the dress.
  if (c == 1) w[2] = w[3] = w[4] = -1;
  // Category 4 needs no such line, as the neutral outfit already has 3 hidden.
  if (c == 3) w[4] = -1;
  return w;
}

// Draws pictures onto a cairo context that it borrows, and keeps each loaded picture until it is
// destroyed itself. It expects the context's y axis to point up already (through yUp or a negative
// scale), because put turns the pictures over to match.
class Composer {
 public:
  Composer(cairo_t* cr, fs::path assets) : cr_(cr), assets_(std::move(assets)) {}
  ~Composer() {
    // Files that failed to load are kept in the cache as null, hence the test.
    for (auto& [name, img] : cache_)
      if (img) cairo_surface_destroy(img);
  }
  // A copy would share the cached surfaces and destroy them a second time.
  Composer(const Composer&) = delete;
  Composer& operator=(const Composer&) = delete;

  // Draws `file` centred at (x, y) of the parent's units at the given scale.
  Placed put(const std::string& file, const Placed& parent, double x, double y, double scale = 1,
             bool flip = false) {
    cairo_surface_t* img = image(file);
    Placed p;
    // In a mirrored parent the children change sides too: x 100 in a parent 600 wide is taken as
    // 500.
    const double px = parent.flip ? parent.w - x : x;
    // From the parent's units to the page: x 320 in a parent at x0 10 with k 0.6 gives 202.
    const double cx = parent.x0 + px * parent.k, cy = parent.y0 + y * parent.k;
    // Scales multiply from parent to child, so a picture put at 0.3 on a screen drawn at 0.6 comes
    // out at 0.18.
    p.k = parent.k * scale;
    // Two mirrorings cancel each other, as in the page transform.
    p.flip = parent.flip != flip;
    // Without a picture the frame shrinks to the point itself with size 0. Children can still be
    // placed relative to it, so the rest of the page is drawn.
    if (!img) {
      p.x0 = cx, p.y0 = cy;
      return p;
    }
    p.w = cairo_image_surface_get_width(img);
    p.h = cairo_image_surface_get_height(img);
    // The given point is the centre while a frame starts at its lower-left corner, so half of the
    // scaled size comes off: centre 202, width 100 and k 0.6 give 172.
    p.x0 = cx - p.w * p.k / 2;
    p.y0 = cy - p.h * p.k / 2;
    Saved s(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, p.k * (p.flip ? -1 : 1), -p.k);  // page is y up, images are y down
    // The picture's middle sits on the origin, so that scaling and mirroring leave the centre
    // where it was asked for.
    cairo_set_source_surface(cr_, img, -p.w / 2, -p.h / 2);
    // The filter belongs to the source pattern, which the call above has just replaced, so it has
    // to be set after it.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    return p;
  }

  // A girl in the game's layer order wearing `worn`.
  void girl(const Layout& l, const Placed& parent, double x, double y, double scale, const Worn& worn,
            bool flip = false) {
    const Placed body = put("PlayAreaCharcter.png", parent, x, y, scale, flip);
    // Declared before the lambda, which holds it by reference, and filled in below before the
    // first layer is drawn.
    Placed face;
    auto layer = [&](int c) {
      const int item = worn[static_cast<std::size_t>(c)];
      if (item < 0) return;
      // Looked up only after the hidden test, so a hidden category need not be in the layout,
      // while a worn one that is absent throws.
      const Box& b = l.layer.at(c);
      // itemCount is the highest item number, so a larger one falls back to the last item: item 16
      // of a category with a count of 12 draws item 12.
      put("DressupItem_" + std::to_string(c) + "_" + std::to_string(std::min(item, l.itemCount.at(c))) + ".png",
          b.parent == "face" ? face : body, b.x, b.y);
    };
    // Face children with negative z go behind the face image: place the face's frame first.
    face = frameOf(body, l.face.x, l.face.y, l.face.w, l.face.h);
    // From here on the calls run from back to front, each covering what was drawn before; changing
    // their order changes what hides what.
    put("PlayAreaCharcterEyeBackPart.png", face, l.eyeBack.x, l.eyeBack.y);
    layer(14);
    // Drawn on the body at the same centre as the frame above. The frame is what the face's layers
    // hang on, so they keep their places even if this picture is missing.
    put("PlayAreaCharcterFace.png", body, l.face.x, l.face.y);
    for (int c : {15, 17, 16, 18, 19, 22}) layer(c);
    // 3 and 4 come after 2 and therefore lie over its lower edge.
    for (int c : {8, 9, 24, 1, 2, 20, 3, 4, 5}) layer(c);
    // Categories 7 and 6 go between the hand and the finger: over the one, under the other.
    put("PlayAreaCharcterHand.png", body, l.body[0] / 2.0, l.body[1] / 2.0);
    layer(7);
    layer(6);
    put("PlayAreaCharcterFinger.png", body, l.body[0] / 2.0, l.body[1] / 2.0);
    // 10 comes last, so it covers the pieces of 23; the page of hats over hair pieces shows this
    // pair.
    for (int c : {11, 13, 21, 23, 10}) layer(c);
  }

  // A girl with item `item` (clamped) in every category, in a dress or a top with jeans or a skirt.
  void girl(const Layout& l, const Placed& parent, double x, double y, double scale, int item, bool dress,
            bool flip = false) {
    Worn worn;
    worn.fill(item);
    worn[12] = -1;
    // Either category 1 stands alone, or 2 is worn with one of 3 and 4: an odd item hides 3 and
    // shows 4, an even item the other way round.
    if (dress) worn[2] = worn[3] = worn[4] = -1;
    else worn[1] = worn[item % 2 ? 3 : 4] = -1;
    girl(l, parent, x, y, scale, worn, flip);
  }

  // The frame that put would return for a picture of this size at this point, worked out without
  // drawing. It takes over the parent's scale and mirroring, and lets layers be placed on the face
  // before the face is painted.
  static Placed frameOf(const Placed& parent, double x, double y, double w, double h) {
    Placed p;
    p.k = parent.k;
    p.w = w, p.h = h;
    p.flip = parent.flip;
    const double px = parent.flip ? parent.w - x : x;
    p.x0 = parent.x0 + px * parent.k - w * p.k / 2;
    p.y0 = parent.y0 + y * parent.k - h * p.k / 2;
    return p;
  }

 private:
  // Loads a file on its first use and afterwards answers from the cache, a failed load included,
  // so a missing file is tried once per Composer. The cache keeps ownership: callers must not
  // destroy the result.
  cairo_surface_t* image(const std::string& file) {
    const auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    return cache_[file] = load(assets_ / file);
  }

  cairo_t* cr_;
  fs::path assets_;
  std::map<std::string, cairo_surface_t*> cache_;
};

// Encodes the whole page in memory, then writes it in one go; throws if the file cannot be opened.
void savePage(const Surface& page, const fs::path& name) {
  const std::string bytes = page.png();
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + name.string());
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Girls built from the generated files, the body framed: first the new play screen's girl
// (item 0 everywhere, the dress and the jeans hidden), then mixed looks.
void writeLooks(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  const Layout& l = m.layout;
  const int looks = 7;
  const double k = 0.22;
  const double cellW = l.body[0] * k + 20, cellH = l.body[1] * k + 20;
  Surface page(static_cast<int>(cellW * looks), static_cast<int>(cellH));
  cairo_t* cr = page.cr();
  setColor(cr, hex(0xf6f0ff));
  cairo_paint(cr);
  // Layout positions count upwards from the bottom, so the axis is turned before the Composer
  // draws.
  yUp(cr, page.height());
  Composer c(cr, assets);
  for (int n = 0; n < looks; ++n) {
    // The root keeps scale 1, so positions on it are page units and k goes in as the girl's own
    // scale.
    Placed root;
    root.x0 = n * cellW + 10;
    root.y0 = 10;
    if (n == 0) {
      Worn start;
      start.fill(0);
      start[1] = start[3] = start[12] = -1;
      c.girl(l, root, l.body[0] * k / 2, l.body[1] * k / 2, k, start);
    } else {
      // Looks 1 to 6 wear items 1, 4, 7, 10, 13 and 16, clamped per category. Odd looks wear the
      // dress; the even ones have even items and so show category 3.
      c.girl(l, root, l.body[0] * k / 2, l.body[1] * k / 2, k, 1 + (n - 1) * 3, n % 2 == 1);
    }
    cairo_rectangle(cr, root.x0, root.y0, l.body[0] * k, l.body[1] * k);
    strokeLine(cr, 1.5, hex(0xff5fa2));
  }
  savePage(page, outDir / "sheet-looks-1.png");
}

// The part of the body (body units: x0, y0, x1, y1) a worn page shows for a category: the whole
// figure for what dresses the legs, the upper body, the feet, the head or the face.
std::array<double, 4> viewOf(const Layout& l, int c) {
  switch (c) {
    case 1: case 3: case 4: return {120, 150, 960, 2700};
    case 2: case 5: case 7: case 9: case 11: case 20: case 24: return {120, 1100, 960, 2300};
    case 6: return {40, 780, 760, 1700};
    case 8: return {170, 190, 640, 900};
    case 10: case 13: case 21: case 23: return {200, 1680, 860, 2700};
    default: {
      // The layout gives the face by its centre, so half the size goes off on each side.
      // Categories not listed above end up here as well.
      const double x0 = l.face.x - l.face.w / 2.0, y0 = l.face.y - l.face.h / 2.0;
      return {x0, y0, x0 + l.face.w, y0 + l.face.h};
    }
  }
}

struct WornCell {
  std::string label;
  Worn worn;
};

// A page of girls, each wearing her cell's outfit, seen at `view` (body units).
void writeWornPage(const Layout& l, const fs::path& assets, const fs::path& file, const std::string& title,
                   const std::array<double, 4>& v, const std::vector<WornCell>& cells, int maxCols = 0) {
  const double vw = v[2] - v[0], vh = v[3] - v[1];
  // One scale for both directions, the smaller one, so the view fits 220 x 420 undistorted. A view
  // of 840 x 1200 is limited by its width and comes out at about 220 x 314.
  const double k = std::min(220.0 / vw, 420.0 / vh);
  const int cellW = static_cast<int>(vw * k) + 10, cellH = static_cast<int>(vh * k) + 30;
  const int n = static_cast<int>(cells.size());
  // As many columns as fit in 1800 pixels, but no more than there are cells: cells 230 wide give
  // 7. A given maxCols is taken as it is. `cells` must not be empty without it, since cols divides
  // below.
  const int cols = maxCols > 0 ? maxCols : std::min(n, std::max(1, 1800 / cellW));
  // Rounds up: 10 cells in 7 columns take 2 rows.
  const int rows = (n + cols - 1) / cols;
  Surface page(cols * cellW, rows * cellH + 30);
  cairo_t* cr = page.cr();
  setColor(cr, hex(0xf6f0ff));
  cairo_paint(cr);
  drawText(cr, title, page.width() / 2.0, 16, {16, hex(0x222222), Font::Heavy});
  // One Composer for the page, so the pictures that the cells share are loaded once.
  Composer comp(cr, assets);
  for (int i = 0; i < n; ++i) {
    const double x = (i % cols) * cellW + 5, top = 30 + (i / cols) * cellH;
    {
      // Clip and turned axis hold for this block; the outline and the label after it are drawn in
      // the page's own units, y down.
      Saved clip(cr);
      cairo_rectangle(cr, x, top, vw * k, vh * k);
      setColor(cr, hex(0xffffff));
      // Keeps the rectangle as the path, which the clip then uses.
      cairo_fill_preserve(cr);
      cairo_clip(cr);
      // Page units, y up inside the cell: the view's lower-left corner at the cell's.
      cairo_translate(cr, x, top + vh * k);
      cairo_scale(cr, 1, -1);
      Placed root;
      // Shifts the body so that the view's corner falls on the cell's origin: body x 120 at k 0.25
      // needs -30. The rest of the figure is cut off by the clip.
      root.x0 = -v[0] * k;
      root.y0 = -v[1] * k;
      comp.girl(l, root, l.body[0] * k / 2, l.body[1] * k / 2, k, cells[static_cast<std::size_t>(i)].worn);
    }
    cairo_rectangle(cr, x, top, vw * k, vh * k);
    strokeLine(cr, 1, hex(0xc9a8ff));
    TextStyle st{12, hex(0x222222), Font::Sans};
    st.size = fitTextSize(cells[static_cast<std::size_t>(i)].label, st, cellW - 6);
    drawText(cr, cells[static_cast<std::size_t>(i)].label, x + vw * k / 2, top + vh * k + 12, st);
  }
  savePage(page, file);
}

// One page per category: every item, item 0 first, worn on the girl in the neutral outfit and
// seen at the part of the body it dresses; and a page of hats worn over hair pieces, where
// the two must not clash.
int writeWorn(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  const Layout& l = m.layout;
  int pages = 0;
  for (const auto& [c, box] : l.layer) {
    // itemCount is the highest number and item 0 comes on top of it.
    const int n = l.itemCount.at(c) + 1;
    std::vector<WornCell> cells;
    for (int i = 0; i < n; ++i)
      cells.push_back({"DressupItem_" + std::to_string(c) + "_" + std::to_string(i), wearing(c, i)});
    char name[64];
    // Two digits for the category keep the files in numeric order when sorted by name.
    std::snprintf(name, sizeof name, "sheet-worn-%02d-%s.png", c, l.kind.at(c).c_str());
    writeWornPage(l, assets, outDir / name,
                  "category " + std::to_string(c) + ": " + l.kind.at(c) + ", items 0 to " + std::to_string(n - 1),
                  viewOf(l, c), cells);
    ++pages;
  }
  std::vector<WornCell> pairs;
  // Also given as the column count below, so that each row holds one hat with all its pieces;
  // fewer pieces make a narrower page.
  const int pieces = std::min(8, l.itemCount.at(23) + 1);
  for (int hat = 0; hat <= std::min(11, l.itemCount.at(10)); ++hat) {
    for (int piece = 0; piece < pieces; ++piece) {
      // The hat goes through the garment rules first, then the piece is added to the same outfit.
      Worn w = wearing(10, hat);
      w[23] = piece;
      pairs.push_back({"hat " + std::to_string(hat) + " + piece " + std::to_string(piece), w});
    }
  }
  writeWornPage(l, assets, outDir / "sheet-worn-hats-over-hairpieces.png",
                "hats 0 to 11 (rows) worn over hair pieces 0 to 7 (columns)", {330, 2150, 720, 2700}, pairs, pieces);
  // One more for the page of hats, which the loop did not count.
  return pages + 1;
}

// Every full-screen picture as the two extreme phones show it: a tall 640 x 1386 window and a
// wide 852 x 1136 one, the picture centred on the visible area at the scale its screen uses.
void writeFullScreenFits(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  struct Picture {
    std::string file;
    double scaleY;  // the entry loading screen stretches its background 1.7 times
  };
  std::vector<Picture> pictures;
  for (const auto& job : m.jobs) {
    if (job.recipe == "backdrop" || job.recipe == "screen")
      pictures.push_back({job.file, job.file == "QRLS_BG.png" ? 1.7 : 1.0});
  }
  // At a quarter size the windows measure 160 x 346.5 and 213 x 284.
  const double k = 0.25;
  const double tallW = 640 * k, tallH = 1386 * k, wideW = 852 * k, wideH = 1136 * k;
  const double cellW = tallW + wideW + 30, cellH = std::max(tallH, wideH) + 30;
  const int cols = 5;
  const int rows = static_cast<int>((pictures.size() + cols - 1) / cols);
  Surface page(static_cast<int>(cols * cellW), static_cast<int>(rows * cellH + 10));
  cairo_t* cr = page.cr();
  setColor(cr, hex(0x333344));
  cairo_paint(cr);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double x = static_cast<double>(i % cols) * cellW + 10, y = static_cast<double>(i / cols) * cellH + 10;
    cairo_surface_t* img = load(assets / pictures[i].file);
    for (int fit = 0; fit < 2; ++fit) {
      const double w = fit ? wideW : tallW, h = fit ? wideH : tallH, x0 = fit ? x + tallW + 10 : x;
      // Ends with each pass, so the second window is not clipped by the first, which it does not
      // overlap.
      Saved clip(cr);
      cairo_rectangle(cr, x0, y, w, h);
      checker(cr, x0, y, w, h);
      // The checker's fills have used up the path, so the window is laid down again for the clip.
      cairo_rectangle(cr, x0, y, w, h);
      cairo_clip(cr);
      if (img) {
        const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        cairo_translate(cr, x0 + w / 2, y + h / 2);
        // The page is y down here like the pictures, so no turning is needed. What reaches beyond
        // the window is clipped, and where the picture falls short the checker shows.
        cairo_scale(cr, k, k * pictures[i].scaleY);
        cairo_set_source_surface(cr, img, -iw / 2, -ih / 2);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
      }
    }
    // Released after both windows, which draw from the same surface.
    if (img) cairo_surface_destroy(img);
    TextStyle st{12, hex(0xffffff), Font::Sans};
    drawText(cr, pictures[i].file + "  (640 x 1386 | 852 x 1136)", x + (tallW + wideW + 10) / 2, y + cellH - 12, st);
  }
  savePage(page, outDir / "sheet-fullscreen-fits.png");
}

// Buttons and labelled pictures at the scale their screens draw them, in the pixels of a
// 1080 x 2340 phone (1.6875 per design unit), so that their texts can be judged as a player
// reads them.
void writeButtonsAsDrawn(const fs::path& assets, const fs::path& outDir) {
  struct Drawn {
    const char* file;
    double scale;
    const char* where;
  };
  static const Drawn kDrawn[] = {
      {"More_button_Exit_Meet.png", 0.55, "level screen top bar"},
      {"More_button_Exit_Meet.png", 0.8, "main menu"},
      {"More_button_Exit_Meet.png", 0.9, "between-battles loading"},
      {"TimeUPPopupWatchVideoBtn.png", 0.6, "time-up pop-up"},
      {"TimeUPPopupWatchVideoBtn.png", 1, "more-coins pop-up"},
      {"TimeUPPopupSubmitBtn.png", 1, "time-up pop-up"},
      {"YoutubeButton.png", 0.5, "main menu"},
      {"Preview_Button.png", 1, "play top bar"},
      {"SubmitLookBtn.png", 1, "down panel"},
      {"QRLS_Play_Btn.png", 1, "entry loading"},
      {"QRLS_More_Btn.png", 1.2, "entry loading"},
      {"exit_moregames.png", 0.83, "exit pop-up"},
      {"yes.png", 0.83, "exit pop-up"},
      {"no.png", 0.83, "exit pop-up"},
      {"OpPoDP_Popup_Restyle.png", 1, "rival busy"},
      {"OpPoDP_Popup_Submit_Anyway.png", 1, "rival busy"},
      {"BCStartBtn.png", 1, "matchmaking"},
      {"BCBackBtn.png", 1, "matchmaking"},
      {"BattleNextBtn.png", 1, "results"},
      {"LastCoinBoxBtn_1.png", 1, "prize box"},
      {"LastCoinBoxBtn_2.png", 1, "prize box"},
      {"RatePopupBtn.png", 1, "rate pop-up"},
      {"RatePopupBtn1.png", 1, "rate pop-up"},
      {"Avtar_SaveBtn.png", 1, "avatar pop-up"},
      {"InfoCloseBtn.png", 1, "how-to-play pop-up"},
      {"TackTimePopupBtn.png", 1, "battle over pop-up"},
      {"DressNotComplatePopupBtn.png", 1, "not-ready pop-up"},
      {"SettingSoundBtnON.png", 1, "settings"},
      {"SettingSoundBtnOff.png", 1, "settings"},
      {"ThumbCoinPenal_1.png", 1, "item strip lock"},
      {"PlayThumbTitle_1.png", 1, "tab switch"},
      {"PlayThumbTitle_2.png", 1, "tab switch"},
      {"LevelTitleName.png", 1, "level screen"},
      {"MS_Play.png", 1, "main menu"},
      {"Loading_Img_4.png", 1, "between-battles loading"},
  };
  const double px = 1080.0 / 640.0;
  // Three quarters of a 300 x 120 design-unit box in phone pixels, about 380 x 152, plus 20 for
  // the label.
  const double cellW = 300 * px * 0.75, cellH = 120 * px * 0.75 + 20;
  const int cols = 6;
  // Counted from the table, so a new row makes the page grow by itself; 35 entries in 6 columns
  // take 6 rows.
  const int n = static_cast<int>(std::size(kDrawn));
  Surface page(static_cast<int>(cols * cellW), static_cast<int>(((n + cols - 1) / cols) * cellH + 10));
  cairo_t* cr = page.cr();
  setColor(cr, hex(0x5a3a8a));
  cairo_paint(cr);
  for (int i = 0; i < n; ++i) {
    const double x = (i % cols) * cellW, y = (i / cols) * cellH + 6;
    if (cairo_surface_t* img = load(assets / kDrawn[i].file)) {
      const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // Scale on the screen times phone pixels per unit: 0.8 becomes 1.35.
      const double k = kDrawn[i].scale * px;
      Saved s(cr);
      cairo_translate(cr, x + cellW / 2, y + (cellH - 20) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, img, -iw / 2, -ih / 2);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_surface_destroy(img);
    }
    char scale[32];
    std::snprintf(scale, sizeof scale, " x %.2f, ", kDrawn[i].scale);
    TextStyle st{11, hex(0xffffff), Font::Sans};
    const std::string label = std::string(kDrawn[i].file) + scale + kDrawn[i].where;
    st.size = fitTextSize(label, st, cellW - 8);
    drawText(cr, label, x + cellW / 2, y + cellH - 12, st);
  }
  savePage(page, outDir / "sheet-buttons-as-drawn.png");
}

// The screens put together from the generated files at the game's positions (640 x 1136).
void writeScreens(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  const Layout& l = m.layout;
  const double k = 0.6;
  const int cols = 4, rows = 2;
  Surface page(static_cast<int>(cols * 640 * k + 40), static_cast<int>(rows * 1136 * k + 30));
  cairo_t* cr = page.cr();
  setColor(cr, hex(0x222222));
  cairo_paint(cr);
  yUp(cr, page.height());
  Composer c(cr, assets);
  // Opens screen i: returns its frame and clips to it, so everything put on the frame until the
  // next call belongs to that screen. Screen 5 is column 1 of the lower row, at x 404, y 10.
  auto screen = [&](int i) {
    Placed s;
    s.k = k;
    s.w = 640, s.h = 1136;
    s.x0 = 10 + (i % cols) * (640 * k + 10);
    // y points up, so the first row needs the larger offset: 701.6 against 10.
    s.y0 = 10 + (rows - 1 - i / cols) * (1136 * k + 10);
    // A new clip is intersected with the old one, and two screens share no area, so without the
    // reset nothing after the first would show.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, s.x0, s.y0, 640 * k, 1136 * k);
    cairo_clip(cr);
    return s;
  };
  // Thumbnails 0 to `count` in a row, 130 apart, the first centred at x 210. They sit 70 above the
  // panel's middle because the panels are placed at y 0, which leaves their lower half below the
  // screen's edge.
  auto stripOf = [&](const Placed& panel, int category, int count) {
    double j = 150;
    for (int i = 0; i <= count; ++i) {
      const Placed frame = c.put(i == 0 ? "PlayareaSubPanelIcon_1.png" : "PlayareaSubPanelIcon.png", panel,
                                 j + 60, panel.h / 2 + 70);
      c.put(i == 0 ? "PlayAreaSubPenalThumb_0_0.png"
                   : "PlayAreaSubThumb_" + std::to_string(category) + "_" + std::to_string(i) + ".png",
            frame, 60, 60);
      // Entries from 2 on carry a badge: the even ones with a number, the odd ones with a picture
      // that gets no text here.
      if (i >= 2) {
        const Placed badge = c.put(i % 2 ? "ThumbCoinPenal_1.png" : "ThumbCoinPenal.png", frame, 60, 23);
        // drawText works in page units, so position and text size are converted through the
        // badge's frame by hand.
        if (i % 2 == 0) drawText(cr, "150", badge.x0 + 58 * badge.k, badge.y0 + 18 * badge.k, {20 * badge.k, hex(0xffffff), Font::Heavy});
      }
      j += 130;
    }
  };
  auto column = [&](const Placed& panel, int tab, int selected) {
    const Placed col = c.put("PlayAreaScrollPenalThumb.png", panel, 181, 256);
    // The list is 40 + 12 * 107 = 1324 high and is moved so that its top meets the panel's top:
    // entry 1 then starts 107 below it, whatever the panel's height.
    const double shift = -(40 + 12 * 107 - col.h);
    for (int n = 12; n >= 1; --n) {
      const double z = 40 + (12 - n) * 107 + shift;
      // Skips entries that lie wholly outside the panel; those cut by its edge are still drawn.
      if (z + 100 < 0 || z > col.h) continue;
      const Placed f = c.put(n == selected ? "PenalThumbColor_2.png" : "PenalThumbColor_1.png", col, col.w / 2, z + 50);
      c.put((tab == 1 ? "DressupPenalThumb_" : "MakeupPenalThumb_") + std::to_string(n) +
                (n == selected ? "_1.png" : "_2.png"),
            f, 50, 50);
      if (n == 2) c.put("PenalThumbColor_0.png", f, 50, 50);
    }
  };
  auto topBar = [&](const Placed& s, bool play) {
    const Placed bar = c.put("PlayareaUpPenal.png", s, 320, 1098);
    c.put(play ? "PlayBackBtn.png" : "BackBtn.png", bar, 35, 30);
    c.put(play ? "InfoBtn.png" : "LS_SettingBtn.png", bar, 90, 30);
    const Placed coin = c.put("Coin_Panle.png", bar, 527, 30);
    drawText(cr, "1250", coin.x0 + 80 * coin.k, coin.y0 + 25 * coin.k, {22 * coin.k, hex(0xffffff), Font::Heavy});
    c.put("Coin_PanleAddBtn.png", coin, 137, 23);
    if (play) {
      const Placed timer = c.put("Timing_Panle.png", bar, 370, 30);
      drawText(cr, " 01:59", timer.x0 + 80 * timer.k, timer.y0 + 25 * timer.k, {25 * timer.k, hex(0xffffff), Font::Heavy});
      c.put("Preview_Button.png", bar, 205, 30);
    } else {
      const Placed prof = c.put("LS_Profile.png", bar, 342, 30);
      c.put("GameAvatar_3.png", prof, 25, prof.h / 2, 0.3);
      drawText(cr, "Ab3dE9xQ", prof.x0 + 127 * prof.k, prof.y0 + 24 * prof.k, {22 * prof.k, hex(0xffffff), Font::Heavy});
      c.put("More_button_Exit_Meet.png", bar, 150, 30, 0.55);
    }
  };
  // 1: play screen, dress-up tab, category 1 open, battle mode.
  {
    const Placed s = screen(0);
    c.put("PlayAreaBg_4.png", s, 320, 568);
    c.girl(l, s, 392, 528, 0.3433, 1, false);
    topBar(s, true);
    // Centred on x 0, the panel has its left half outside the screen, where the clip removes it.
    column(c.put("PlayAreaThumbPenal.png", s, 0, 690), 1, 1);
    const Placed sw = c.put("PlayAreaMainThumbPenal.png", s, 25, 367);
    c.put("PlayThumb_1.png", sw, 200, 70);
    c.put("PlayThumbTitle_1.png", sw, 200, -25);
    stripOf(c.put("PlayAreaSubPenal.png", s, 320, 0), 1, 6);
    const Placed opp = c.put("Opposite_Penal.png", s, 570, 975);
    c.put("GameAvatar_7.png", opp, 40, 95, 0.3);
    const Placed prog = c.put("Opposite_Time_Progress_1.png", opp, 39, 31);
    c.put("Opposite_Time_Progress_2.png", prog, prog.w / 2, prog.h / 2);
  }
  // 2: make-up tab, lips open: the camera at (338, -510), zoom 0.98.
  {
    const Placed s = screen(1);
    c.put("PlayAreaBg_1.png", s, 320, 568);
    // The body's centre lies far below the screen, so the clip leaves only the upper part of the
    // figure in view.
    c.girl(l, s, 338, -510, 0.98, 4, true);
    topBar(s, true);
    column(c.put("PlayAreaThumbPenal.png", s, 0, 690), 2, 7);
    const Placed sw = c.put("PlayAreaMainThumbPenal.png", s, 25, 367);
    c.put("PlayThumb_2.png", sw, 200, 70);
    c.put("PlayThumbTitle_2.png", sw, 200, -25);
    stripOf(c.put("PlayAreaSubPenal.png", s, 320, 0), 19, 6);
  }
  // 3: shoes open: zoom 0.48 at (392, 700).
  {
    const Placed s = screen(2);
    c.put("PlayAreaBg_2.png", s, 320, 568);
    c.girl(l, s, 392, 700, 0.48, 7, false);
    topBar(s, true);
    stripOf(c.put("PlayAreaSubPenal.png", s, 320, 0), 8, 6);
    c.put("Transprant_Image.png", s, 320, 568);
    const Placed pop = c.put("MoreCoinPopup_1.png", s, 320, 568);
    (void)pop;
    c.put("ScoreRoundAnimation.png", s, 327, 510, 0.8);
    const Placed pic = c.put("PlayareaSubPanelIcon.png", s, 327, 510);
    c.put("PlayAreaSubThumb_8_7.png", pic, pic.w / 2, pic.h / 2);
    c.put("TimeUPPopupWatchVideoBtn.png", s, 320, 365);
    c.put("BtnClose.png", s, 560, 803);
  }
  // 4: results: both girls at 0.3, the opponent mirrored, the score panel.
  {
    const Placed s = screen(3);
    c.put("PlayAreaBg_5.png", s, 320, 568);
    c.girl(l, s, 170, 465, 0.3, 2, true);
    // Mirrored as a whole: the flag passes through the frames, so each layer changes sides
    // together with its picture.
    c.girl(l, s, 480, 465, 0.3, 9, false, true);
    c.put("Score_ProgBack.png", s, 320, 1053);
    c.put("Score_Progress_1.png", s, 234, 1053);
    c.put("Score_Progress_2.png", s, 406, 1053);
    c.put("Score_Heart.png", s, 320, 1053);
    c.put("BattleNextBtn.png", s, 320, 52);
    const double letters[][2] = {{112, 279}, {210, 276}, {293, 276}, {392, 270}, {487, 269}, {580, 268}};
    const char* files[] = {"Winner_Word_1.png", "Winner_Word_2.png", "Winner_Word_3.png", "Winner_Word_3.png",
                           "Winner_Word_4.png", "Winner_Word_5.png"};
    for (int j = 0; j < 6; ++j) {
      // Halves the letters' positions about the screen's centre (320, 568) to match their scale of
      // 0.5, after shifting them by -15 and +1180. The first one, (112, 279), lands at (208.5,
      // 1013.5).
      const double x = 320 + 0.5 * (letters[j][0] - 15 - 320), y = 568 + 0.5 * (letters[j][1] + 1180 - 568);
      c.put(files[j], s, x, y, 0.5);
    }
  }
  // 5: level screen.
  {
    const Placed s = screen(4);
    c.put("LS_BG.png", s, 320, 568);
    const Placed p1 = c.put("LS_Level_1.png", s, 310, 902);
    // The first element spells out the pair type, which the plain braces after it then take on.
    for (auto [i, x] : {std::pair{1, 267.0}, {2, 619.0}, {3, 463.0}})
      c.put("LevelGirls_" + std::to_string(i) + ".png", p1, x, 200);
    const Placed p2 = c.put("LS_Level_2.png", s, 330, 328);
    c.put("LevelGirls_4.png", p2, 230, 215);
    c.put("LevelGirls_5.png", p2, 597, 213);
    c.put("LevelLine.png", p2, 412, 222);
    c.put("LevelLinevs.png", p2, 412, 222);
    c.put("LevelTitleName.png", s, 320, 315);
    topBar(s, false);
  }
  // 6: profile screen.
  {
    const Placed s = screen(5);
    c.put("UserProfileBg.png", s, 320, 568);
    c.put("ProfileBackBtn.png", s, 40, 1100);
    const Placed av = c.put("GameAvatar_5.png", s, 321, 915);
    c.put("Avatar_Edit.png", av, av.w / 2, 35);
    const Placed field = c.put("Inbox_Text.png", s, 322, 730);
    drawText(cr, "Ab3dE9xQ", field.x0 + field.w * field.k / 2, field.y0 + field.h * field.k / 2, {25 * k, hex(0x000000), Font::Sans});
    c.put("Profile_Tag_4.png", s, 360, 585);
    const TextStyle rank{30 * k, hex(0xf077dd), Font::Heavy};
    drawText(cr, "4", s.x0 + 424 * k, s.y0 + 632 * k, rank);
    const TextStyle num{25 * k, hex(0x000000), Font::Heavy};
    for (auto [x, y, t] : {std::tuple{141.0, 345.0, "12"}, {142.0, 265.0, "180"}, {142.0, 175.0, "2150"},
                           {487.0, 345.0, "20"}, {487.0, 265.0, "9"}, {487.0, 175.0, "3400"}, {165.0, 564.0, "1250"}})
      drawText(cr, t, s.x0 + x * k, s.y0 + y * k, num);
  }
  // 7: main menu after its entrance: the girls slid in, the title and the play button shown.
  {
    const Placed s = screen(6);
    c.put("MS_BG.png", s, 320, 568);
    // Drawn from 3 to 1, so where they overlap the lower number is in front.
    c.put("MS_Girl_3.png", s, 606, 678);
    c.put("MS_Girl_2.png", s, 265, 358);
    c.put("MS_Girl_1.png", s, 57, 360);
    c.put("MS_Title.png", s, 370, 990);
    c.put("MS_Play.png", s, 515, 535);
    c.put("YoutubeButton.png", s, 542, 81, 0.5);
    c.put("More_button_Exit_Meet.png", s, 283.2, 99.16, 0.8);
  }
  // 8: single-player preview: the whole figure and the down panel raised to y 5.
  {
    const Placed s = screen(7);
    c.put("PlayAreaBg_12.png", s, 320, 568);
    c.girl(l, s, 392, 528, 0.3433, 5, true);
    const Placed down = c.put("PlayareaDownPenal.png", s, 320, 5);
    c.put("DownBackBtn.png", down, 275, 165);
    c.put("SubmitLookBtn.png", down, 440, 218);
  }
  cairo_reset_clip(cr);
  savePage(page, outDir / "sheet-screens-1.png");
}

}  // namespace

int writeContactSheets(const Manifest& m, const fs::path& assets, const fs::path& outDir) {
  // Opening a file does not create its folder, so this comes before any page is written; an
  // existing folder is fine.
  fs::create_directories(outDir);
  // A map, so the groups are written in alphabetical order, while the files within each keep the
  // manifest's order.
  std::map<std::string, Group> groups;
  for (const auto& job : m.jobs) {
    const std::string g = groupOf(job.file);
    groups[g].name = g;
    groups[g].files.push_back(job.file);
  }
  writeLooks(m, assets, outDir);
  writeScreens(m, assets, outDir);
  writeFullScreenFits(m, assets, outDir);
  writeButtonsAsDrawn(assets, outDir);
  // The 4 stands for the four single-page calls above and has to change along with them.
  int pages = 4 + writeWorn(m, assets, outDir);
  for (const auto& [name, g] : groups) pages += writeGroup(g, assets, outDir);
  return pages;
}

}  // namespace contentgen
