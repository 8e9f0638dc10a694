/*
 * Turns layout.json and manifest.json into a flat list of jobs, one per image to draw. The layout
 * is read first, because named ranges and sizes given as "layout", "strip.NAME" or "tabs.NAME" are
 * looked up in it while the images expand. An image entry's ranges multiply out into tuples of
 * numbers; a tuple fills the %d fields of the name, can decide the size, and stays with the job as
 * its index. JSON errors inside an entry are rethrown with that entry's name.
 */
#include "manifest.h"

#include <set>
#include <stdexcept>

#include "tools/common/json_file.h"

namespace contentgen {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

json readJson(const fs::path& path) { return toolscommon::readJsonFile(path); }

// Both numbers must be written as JSON integers from 1 to 4096: [128, 64] passes, while [128.0,
// 64] and [0, 64] fail. A checked size is therefore never 0, which lets layoutSize use 0 for "no
// size".
std::array<int, 2> sizeOf(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
    fail(where, "a size must be [width, height]");
  const std::array<int, 2> s{j[0].get<int>(), j[1].get<int>()};
  if (s[0] <= 0 || s[1] <= 0 || s[0] > 4096 || s[1] > 4096) fail(where, "size out of range");
  return s;
}

Layout readLayout(const json& doc) {
  Layout l;
  const json& body = doc.at("body");
  l.body = sizeOf(body.at("size"), "body");
  auto box = [](const json& j, const std::string& parent, const std::string& where) {
    Box b;
    b.parent = parent;
    b.x = j.at("position")[0].get<double>();
    b.y = j.at("position")[1].get<double>();
    const auto s = sizeOf(j.at("size"), where);
    b.w = s[0];
    b.h = s[1];
    return b;
  };
  // The face box is in body units but the eyeBack box is in face units, so their positions can't
  // be compared directly.
  l.face = box(body.at("face"), "body", "face");
  l.eyeBack = box(body.at("eyeBack"), "face", "eyeBack");
  l.hand = sizeOf(body.at("hand").at("size"), "hand");
  l.finger = sizeOf(body.at("finger").at("size"), "finger");
  for (const json& c : doc.at("categories")) {
    const int id = c.at("id").get<int>();
    const std::string where = "category " + std::to_string(id);
    if (id < 1 || id > 24) fail(where, "categories are numbered 1 to 24");
    l.kind[id] = c.at("kind").get<std::string>();
    const std::string parent = c.at("parent").get<std::string>();
    // A screen category keeps its kind, so it passes the completeness check below, but gets no
    // layer box. It thus drops out of "layerCategories", and looking up its box with at() throws.
    if (parent == "screen") continue;
    if (parent != "body" && parent != "face") fail(where, "parent must be body, face or screen");
    l.layer[id] = box(c, parent, where);
  }
  for (const auto& [key, value] : doc.at("itemCount").items()) {
    // JSON object keys are strings, so the category number is parsed back from the key.
    l.itemCount[std::stoi(key)] = value.get<int>();
  }
  // After this check, lookups of kind and itemCount for categories 1 to 24 can't miss.
  for (int c = 1; c <= 24; ++c) {
    if (!l.kind.count(c) || !l.itemCount.count(c))
      fail("layout", "category " + std::to_string(c) + " is missing");
  }
  for (const auto& [key, value] : doc.at("strip").items()) l.strip[key] = sizeOf(value, "strip." + key);
  for (const auto& [key, value] : doc.at("tabs").items()) l.tabs[key] = sizeOf(value, "tabs." + key);
  return l;
}

// The size of an image whose manifest entry says "layout".
std::array<int, 2> layoutSize(const Layout& l, const std::string& recipe, int category) {
  if (recipe == "body") return l.body;
  if (recipe == "face") return {l.face.w, l.face.h};
  if (recipe == "hand") return l.hand;
  if (recipe == "finger") return l.finger;
  if (recipe == "eyeback") return {l.eyeBack.w, l.eyeBack.h};
  if (recipe == "item") {
    const Box& b = l.layer.at(category);
    return {b.w, b.h};
  }
  if (recipe == "stripIcon" || recipe == "resetIcon") return l.strip.at("icon");
  if (recipe == "stripPanel") return l.strip.at("panel");
  if (recipe == "coinBadge" || recipe == "videoBadge") return l.strip.at("badge");
  if (recipe == "tabPanel") return l.tabs.at("panel");
  if (recipe == "tabColumn") return l.tabs.at("scrollFrame");
  if (recipe == "categoryThumb") return l.tabs.at("picture");
  // Zero marks a recipe whose size the layout doesn't decide; loadManifest turns it into an error.
  return {0, 0};
}

// Values for one %d field: a literal [first, last] range or a named range.
std::vector<int> rangeValues(const json& r, const Layout& l, int category, const std::string& where) {
  std::vector<int> out;
  if (r.is_array()) {
    if (r.size() != 2) fail(where, "a range is [first, last]");
    // Both ends are included: [3, 5] gives 3, 4, 5. A reversed range such as [5, 3] gives nothing
    // and is refused below as empty.
    for (int v = r[0].get<int>(); v <= r[1].get<int>(); ++v) out.push_back(v);
  } else if (r == "allCategories") {
    for (int c = 1; c <= 24; ++c) out.push_back(c);
  } else if (r == "layerCategories") {
    for (const auto& entry : l.layer) out.push_back(entry.first);
  } else if (r == "itemsFrom0" || r == "itemsFrom1") {
    // Items are numbered 1 to n, and "itemsFrom0" adds a 0 before them: with a count of 3 it gives
    // 0, 1, 2, 3. The count is the category's own, so this range has to follow the one that sets
    // the category.
    for (int v = r == "itemsFrom0" ? 0 : 1; v <= l.itemCount.at(category); ++v) out.push_back(v);
  } else {
    fail(where, "unknown range " + r.dump());
  }
  if (out.empty()) fail(where, "empty range");
  return out;
}

}  // namespace

// Fills the fields from left to right, so {3, 7} turns "Name_%d_%d.png" into "Name_3_7.png". The
// number of fields must equal the number of values, or it throws. Just the two characters "%d"
// count as a field; a form with a width, such as "%02d", is copied as plain text.
std::string expandName(const std::string& pattern, const std::vector<int>& values) {
  std::string out;
  std::size_t v = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 2, "%d") == 0) {
      if (v >= values.size()) throw std::runtime_error(pattern + ": more %d than values");
      out += std::to_string(values[v++]);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  if (v != values.size()) throw std::runtime_error(pattern + ": fewer %d than values");
  return out;
}

Manifest loadManifest(const fs::path& dataDir) {
  Manifest m;
  const json layoutDoc = readJson(dataDir / "layout.json");
  try {
    m.layout = readLayout(layoutDoc);
  } catch (const json::exception& e) {
    fail((dataDir / "layout.json").string(), e.what());
  }
  const fs::path manifestPath = dataDir / "manifest.json";
  const json doc = readJson(manifestPath);
  std::set<std::string> seen;
  for (const json& e : doc.at("images")) {
    const std::string pattern = e.value("file", "");
    const std::string where = manifestPath.string() + ": " + pattern;
    try {
      const std::string recipe = e.at("recipe").get<std::string>();
      const json params = e.value("params", json::object());
      // Expand the ranges field by field; a named item range depends on the category before it.
      std::vector<std::vector<int>> combos = {{}};
      // Without ranges the single empty tuple remains and yields one job, whose name must then
      // hold no %d. With ranges [1, 2] and "itemsFrom1", and counts of 2 and 1 for those
      // categories, the tuples are {1,1}, {1,2}, {2,1}: the last range varies fastest.
      if (e.contains("ranges")) {
        for (const json& r : e.at("ranges")) {
          std::vector<std::vector<int>> next;
          for (const auto& combo : combos) {
            // The first value is taken as the category, however many ranges follow; 0 means that
            // none is set yet.
            const int category = combo.empty() ? 0 : combo.front();
            for (int v : rangeValues(r, m.layout, category, where)) {
              auto c = combo;
              c.push_back(v);
              next.push_back(std::move(c));
            }
          }
          combos = std::move(next);
        }
      }
      for (const auto& values : combos) {
        Job job;
        job.file = expandName(pattern, values);
        job.recipe = recipe;
        job.params = params;
        job.index = values;
        const int category = values.empty() ? 0 : values.front();
        std::array<int, 2> size{};
        if (e.at("size").is_string()) {
          const std::string ref = e.at("size").get<std::string>();
          // A frame reference splits at its first dot: "strip.icon" looks up "icon" among the
          // strip sizes.
          const auto dot = ref.find('.');
          if (ref == "layout") {
            size = layoutSize(m.layout, recipe, category);
            if (size[0] == 0) fail(where, "the layout gives no size for recipe " + recipe);
          } else if (dot != std::string::npos && ref.substr(0, dot) == "strip" &&
                     m.layout.strip.count(ref.substr(dot + 1))) {
            size = m.layout.strip.at(ref.substr(dot + 1));
          } else if (dot != std::string::npos && ref.substr(0, dot) == "tabs" &&
                     m.layout.tabs.count(ref.substr(dot + 1))) {
            size = m.layout.tabs.at(ref.substr(dot + 1));
          } else {
            fail(where, "size must be [w, h], \"layout\" or a layout frame like \"strip.frame\"");
          }
        } else {
          size = sizeOf(e.at("size"), where);
        }
        job.w = size[0];
        job.h = size[1];
        // Names must be unique across all entries: renderAll writes files from several threads,
        // and two jobs with one name would write the same file and the same .tmp at once.
        if (!seen.insert(job.file).second) fail(where, "names " + job.file + " twice");
        m.jobs.push_back(std::move(job));
      }
    } catch (const json::exception& ex) {
      // Just JSON errors arrive here. Those thrown by fail() already carry the place and pass
      // through without a second prefix.
      fail(where, ex.what());
    }
  }
  for (const json& f : doc.at("fonts")) {
    try {
      // The values are matched to FontEntry's fields by position. Six of the seven are strings, so
      // a swapped pair would still compile.
      m.fonts.push_back({f.at("name").get<std::string>(), f.at("face").get<std::string>(),
                         f.at("file").get<std::string>(), f.at("package").get<std::string>(),
                         f.at("from").get<std::string>(),
                         f.at("licence").get<std::vector<std::string>>(), f.value("why", "")});
    } catch (const json::exception& ex) {
      fail("manifest.json font " + f.value("name", std::string("?")), ex.what());
    }
  }
  m.otherLists = doc.value("otherLists", std::vector<std::string>{});
  return m;
}

}  // namespace contentgen
