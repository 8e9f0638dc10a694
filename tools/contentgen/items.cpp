/*
 * Chooses how a dress-up item looks and which function paints it. drawItem turns a category number
 * into a call of that category's draw function and composites the result as one group. The
 * accessory functions in turn ask lookFor for a cut, two colours and a print, handing it one of
 * the palettes kept here. The palettes are static lists built on first use and not changed
 * afterwards, so the same category and item number give the same look each time.
 */
#include "items.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace contentgen {

// Entry 0 colours the starting item and lookFor picks by position, so reordering the list
// recolours existing items. drawChoker indexes it modulo a literal 22, which is its length.
const std::vector<std::uint32_t>& clothPalette() {
  static const std::vector<std::uint32_t> p = {
      0xff6fa8, 0x7b5cff, 0x2ec4b6, 0xffb627, 0xe63946, 0x4361ee, 0x90be6d, 0xf15bb5,
      0x9b5de5, 0x00bbf9, 0xfb8500, 0x6a994e, 0xc9184a, 0x3a86ff, 0xffd6e0, 0x222244,
      0xf4a261, 0x8ecae6, 0xb5179e, 0x06d6a0, 0xffffff, 0x8d5524};
  return p;
}

const std::vector<std::uint32_t>& hairPalette() {
  static const std::vector<std::uint32_t> p = {0x3b2219, 0xf2c46d, 0x8a4b2a, 0x1b1b1f,
                                               0xe86aa6, 0xc0462c, 0x7a5cd6, 0xd9d4cf,
                                               0x5a3825, 0x4fb3d9, 0xe8a24b, 0x2f5d8a};
  return p;
}

const std::vector<std::uint32_t>& eyePalette() {
  static const std::vector<std::uint32_t> p = {0x6b4226, 0x2f80ed, 0x27ae60, 0x9b51e0,
                                               0x8d6e63, 0x56ccf2, 0xeb5757, 0xf2994a,
                                               0x219653, 0xbb6bd9, 0x4f4f4f, 0xf178b6};
  return p;
}

const std::vector<std::uint32_t>& lipPalette() {
  static const std::vector<std::uint32_t> p = {0xe0566f, 0xc2185b, 0xff7f7f, 0x9c2c4c,
                                               0xf48fb1, 0xd84315, 0x880e4f, 0xff5252,
                                               0xb5651d, 0x7b1fa2, 0xf06292, 0xe57373};
  return p;
}

const std::vector<std::uint32_t>& metalPalette() {
  static const std::vector<std::uint32_t> p = {0xf5c542, 0xd7dde4, 0xe8a598, 0xff5c8a,
                                               0x52b6ff, 0x9b6bff, 0x3ddc97, 0xffffff};
  return p;
}

// Needs a non-empty palette and a positive `styles`, since both are used as divisors.
ItemLook lookFor(int category, int item, int styles, const std::vector<std::uint32_t>& palette) {
  ItemLook l;
  if (item <= 0) {
    // The starting item: the first cut in the palette's first colour, plain.
    l.main = hex(palette.front());
    l.second = lighter(l.main, 0.5);
    return l;
  }
  const int i = item;
  const int n = static_cast<int>(palette.size());
  l.style = i % styles;
  // With category 6, item 4 and the 22 cloth colours, 28 + 18 = 46 and 46 % 22 = 2, so main is
  // 0x2ec4b6; the second colour sits 12 further on, 58 % 22 = 14, 0xffd6e0. As 7 shares no factor
  // with 22, 12 or 8, consecutive items use up a palette before a main colour repeats.
  l.main = hex(palette[static_cast<std::size_t>((7 * i + 3 * category) % n)]);
  l.second = hex(palette[static_cast<std::size_t>((7 * i + 3 * category + n / 2 + 1) % n)]);
  if (l.second.r == l.main.r && l.second.g == l.main.g && l.second.b == l.main.b)
    l.second = lighter(l.main, 0.6);
  l.pattern = patternFor(i + category);
  return l;
}

void drawItem(cairo_t* cr, int category, int item) {
  const int i = std::max(item, 0);
  // Each item in its own group, so that cut-outs (the hair's face window) touch only the item.
  Saved s(cr);
  cairo_push_group(cr);
  switch (category) {
    case 1: drawDress(cr, i); break;
    case 2: drawTop(cr, i); break;
    case 3: drawJeans(cr, i); break;
    case 4: drawSkirt(cr, i); break;
    case 5: drawJacket(cr, i); break;
    case 6: drawBag(cr, i); break;
    case 7: drawHandheld(cr, i); break;
    case 8: drawShoes(cr, i); break;
    case 9: drawBracelet(cr, i); break;
    case 10: drawHat(cr, i); break;
    case 11: drawNecklace(cr, i); break;
    case 13: drawHair(cr, i); break;
    case 14: drawEyes(cr, i); break;
    case 15: drawBlush(cr, i); break;
    case 16: drawLashes(cr, i); break;
    case 17: drawShadow(cr, i); break;
    case 18: drawBrows(cr, i); break;
    case 19: drawLips(cr, i); break;
    case 20: drawScarf(cr, i); break;
    case 21: drawEarrings(cr, i); break;
    case 22: drawFaceArt(cr, i); break;
    case 23: drawHairpiece(cr, i); break;
    case 24: drawChoker(cr, i); break;
    // Category 12 has no case and ends here, as does any number outside 1 to 24.
    default: throw std::runtime_error("no layer images for category " + std::to_string(category));
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace contentgen
