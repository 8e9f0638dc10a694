// What the image generator's data files promise, read here without the generator's code: every
// image name (patterns expanded over their ranges) with the size its layout needs, and a PNG
// reader (libpng) to look at what was written.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/json_file.h"

namespace content_test {

namespace fs = std::filesystem;
using nlohmann::json;

// Builds the list of expected images from layout.json and manifest.json on first use and shares it
// through contentData(). Each entry's ranges grow into index combinations, fill() puts each
// combination into the file pattern, and the size comes from a literal pair, a layout rule or a
// dotted reference into the layout. Ranges are expanded before sizes because the indices choose
// the category box. readPng() stands apart from that path and decodes one picture for pixel
// checks.
inline const fs::path kAssets = WARDROBE_ASSET_DIR;
inline const fs::path kData = fs::path(WARDROBE_SOURCE_DIR) / "tools/contentgen/data";
inline const fs::path kGenerator =
    fs::path(WARDROBE_BINARY_DIR) / "tools/contentgen/wardrobe-contentgen";

inline json readJson(const fs::path& p) { return toolscommon::readJsonFile(p); }

struct Expected {
  std::string file;
  int w = 0, h = 0;
  std::string recipe;
  // Values filled into the pattern, in range order; empty for a name without ranges. For the
  // "item" recipe the first one is the category.
  std::vector<int> index;
};

struct ContentData {
  json layout, manifest;
  std::vector<Expected> images;
  // Each manifest pattern ("DressupItem_%d_%d.png") with the names it stands for.
  std::map<std::string, std::vector<std::string>> patterns;
};

// Replaces the markers left to right: "DressupItem_%d_%d.png" with {1, 3} gives
// "DressupItem_1_3.png". Markers beyond the last value stay as written, and surplus values are
// ignored.
inline std::string fill(const std::string& pattern, const std::vector<int>& values) {
  std::string out;
  std::size_t v = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 2, "%d") == 0 && v < values.size()) {
      out += std::to_string(values[v++]);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

inline std::array<int, 2> pair(const json& j) { return {j[0].get<int>(), j[1].get<int>()}; }

// The layout box of a category ({x, y, w, h} and parent), or nothing for the backdrop.
inline const json* categoryEntry(const json& layout, int c) {
  // The result points into the layout passed in, so it must not outlive it.
  for (const json& e : layout.at("categories"))
    if (e.at("id") == c) return &e;
  return nullptr;
}

// Throws for a recipe without a rule, so a manifest entry marked "layout" cannot slip through with
// a zero size.
inline std::array<int, 2> layoutSize(const json& layout, const std::string& recipe,
                                     const std::vector<int>& index) {
  const json& body = layout.at("body");
  if (recipe == "body") return pair(body.at("size"));
  if (recipe == "face") return pair(body.at("face").at("size"));
  if (recipe == "hand") return pair(body.at("hand").at("size"));
  if (recipe == "finger") return pair(body.at("finger").at("size"));
  if (recipe == "eyeback") return pair(body.at("eyeBack").at("size"));
  // The box depends on the category alone, so items 0 and 9 of category 2 get the same size. The
  // category must have an entry in the layout.
  if (recipe == "item") return pair(categoryEntry(layout, index.at(0))->at("size"));
  if (recipe == "stripIcon" || recipe == "resetIcon") return pair(layout.at("strip").at("icon"));
  if (recipe == "stripPanel") return pair(layout.at("strip").at("panel"));
  if (recipe == "coinBadge" || recipe == "videoBadge") return pair(layout.at("strip").at("badge"));
  if (recipe == "tabPanel") return pair(layout.at("tabs").at("panel"));
  if (recipe == "tabColumn") return pair(layout.at("tabs").at("scrollFrame"));
  if (recipe == "categoryThumb") return pair(layout.at("tabs").at("picture"));
  throw std::runtime_error("no layout size for " + recipe);
}

inline std::vector<int> rangeOf(const json& r, const json& layout, int category) {
  std::vector<int> out;
  if (r.is_array()) {
    // Both ends count: [1, 3] gives 1, 2, 3.
    for (int v = r[0].get<int>(); v <= r[1].get<int>(); ++v) out.push_back(v);
  } else if (r == "allCategories") {
    for (int c = 1; c <= 24; ++c) out.push_back(c);
  } else if (r == "layerCategories") {
    for (int c = 1; c <= 24; ++c)
      if (categoryEntry(layout, c)->at("parent") != "screen") out.push_back(c);
  } else if (r == "itemsFrom0" || r == "itemsFrom1") {
    // itemCount holds the highest item number, not the number of pictures: with 20, "itemsFrom0"
    // gives 21 values and "itemsFrom1" gives 20.
    const int n = layout.at("itemCount").at(std::to_string(category)).get<int>();
    for (int v = r == "itemsFrom0" ? 0 : 1; v <= n; ++v) out.push_back(v);
  } else {
    throw std::runtime_error("unknown range " + r.dump());
  }
  return out;
}

inline const ContentData& contentData() {
  // Runs on the first call; if it throws, the static stays unset and the next call tries again.
  static const ContentData data = [] {
    ContentData d;
    d.layout = readJson(kData / "layout.json");
    d.manifest = readJson(kData / "manifest.json");
    for (const json& e : d.manifest.at("images")) {
      const std::string pattern = e.at("file");
      // Starts with one empty combination, so an entry without ranges still yields one image.
      std::vector<std::vector<int>> combos = {{}};
      for (const json& r : e.value("ranges", json::array())) {
        std::vector<std::vector<int>> next;
        for (const auto& c : combos) {
          // Item ranges depend on the value chosen first, so the category range has to precede
          // them. Categories 1 and 2 with 20 and 15 items from 1 give 35 combinations.
          for (int v : rangeOf(r, d.layout, c.empty() ? 0 : c.front())) {
            auto n = c;
            n.push_back(v);
            next.push_back(n);
          }
        }
        combos = next;
      }
      for (const auto& values : combos) {
        Expected x;
        x.file = fill(pattern, values);
        x.recipe = e.at("recipe");
        x.index = values;
        const json& size = e.at("size");
        std::array<int, 2> s{};
        if (size.is_array()) {
          s = pair(size);
        } else if (size == "layout") {
          s = layoutSize(d.layout, x.recipe, values);
        } else {
          // "strip.frame", for example, reads the pair at layout["strip"]["frame"].
          const std::string ref = size.get<std::string>();
          const auto dot = ref.find('.');
          s = pair(d.layout.at(ref.substr(0, dot)).at(ref.substr(dot + 1)));
        }
        x.w = s[0];
        x.h = s[1];
        d.patterns[pattern].push_back(x.file);
        d.images.push_back(x);
      }
    }
    return d;
  }();
  return data;
}

struct Png {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
  // The coordinates must lie inside the picture. In a picture 10 wide, (3, 2) reads byte (2 * 10 +
  // 3) * 4 + 3 = 95.
  [[nodiscard]] std::uint8_t alpha(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 + 3];
  }
};

inline std::optional<Png> readPng(const fs::path& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, p.c_str())) return std::nullopt;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format; libpng then
  // converts other colour types to four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  Png out;
  out.w = static_cast<int>(image.width);
  out.h = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which alpha() relies on.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace content_test
