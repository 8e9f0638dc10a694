// Every file the game's sources name is in the generated asset folder, and so is every image
// the generator's manifest promises. Names built with printf patterns are expanded over the
// manifest's ranges; patterns that belong to the other generators must match at least one file.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <regex>
#include <set>

#include "engine/asset_catalog.h"
#include "test_content_manifest.h"

namespace content_test {
namespace {

const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
const std::regex kAssetName(R"re(.*\.(png|jpg|ttf|otf|mp3|wav|ogg|plist)$)re", std::regex::icase);

// String literals naming asset files in the game folders, with where they are.
std::map<std::string, std::string> namesInSources() {
  std::map<std::string, std::string> names;
  const fs::path root = WARDROBE_SOURCE_DIR;
  for (const char* dir : {"app", "play", "battle", "menus", "ads", "launch"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator it(text.begin(), text.end(), kLiteral), end; it != end; ++it) {
        const std::string s = (*it)[1];
        if (std::regex_match(s, kAssetName)) names.emplace(s, entry.path().string());
      }
    }
  }
  return names;
}

// A printf pattern as a regular expression over file names.
std::regex patternRegex(const std::string& pattern) {
  std::string re;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      std::size_t j = i + 1;
      while (j < pattern.size() && std::string("0123456789.-").find(pattern[j]) != std::string::npos) ++j;
      re += (j < pattern.size() && pattern[j] == 'd') ? "-?[0-9]+" : ".*";
      i = j;
    } else if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) {
      re += std::string("\\") + c;
    } else {
      re += c;
    }
  }
  return std::regex(re);
}

std::vector<std::string> assetFiles() {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(kAssets))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), kAssets).string());
  return out;
}

bool isFontName(const std::string& name) {
  const auto ext = fs::path(name).extension().string();
  return ext == ".ttf" || ext == ".TTF" || ext == ".otf";
}

TEST(ContentCoverage, EveryNameInTheGameSourcesIsGenerated) {
  const auto names = namesInSources();
  ASSERT_FALSE(names.empty()) << "no asset names found under " << WARDROBE_SOURCE_DIR;
  const auto& data = contentData();
  const auto files = assetFiles();
  engine::AssetCatalog catalog;
  catalog.setRoot(kAssets.string());
  for (const auto& [name, where] : names) {
    if (name.find('%') == std::string::npos) {
      const bool found = isFontName(name) ? catalog.fontPath(name).has_value() : fs::exists(kAssets / name);
      EXPECT_TRUE(found) << name << " (named in " << where << ") is not in " << kAssets;
      continue;
    }
    if (const auto it = data.patterns.find(name); it != data.patterns.end()) {
      for (const auto& file : it->second)
        EXPECT_TRUE(fs::exists(kAssets / file)) << file << " (from " << name << " in " << where << ") is missing";
      continue;
    }
    const std::regex re = patternRegex(name);
    const bool any = std::any_of(files.begin(), files.end(),
                                 [&](const std::string& f) { return std::regex_match(f, re); });
    EXPECT_TRUE(any) << "no generated file matches " << name << " (named in " << where << ")";
  }
}

TEST(ContentCoverage, EveryManifestImageIsGeneratedAndListed) {
  const auto& data = contentData();
  const json listed = readJson(kAssets / "manifest.json");
  std::set<std::string> inList;
  for (const json& e : listed.at("images")) inList.insert(e.at("file").get<std::string>());
  for (const auto& img : data.images) {
    EXPECT_TRUE(fs::exists(kAssets / img.file)) << img.file;
    EXPECT_TRUE(inList.count(img.file)) << img.file << " is not listed in manifest.json";
  }
  EXPECT_EQ(inList.size(), data.images.size());
  // The list leaves the sounds and the particle files to their own lists.
  EXPECT_EQ(listed.at("lists"), json::array({"sounds.json", "particles.json"}));
}

TEST(ContentCoverage, DressUpNamesCoverEveryItemOfEveryCategory) {
  const auto& data = contentData();
  const auto& count = data.layout.at("itemCount");
  for (int c = 1; c <= 24; ++c) {
    const int n = count.at(std::to_string(c)).get<int>();
    for (int i = 0; i <= n; ++i) {
      if (i >= 1) {
        EXPECT_TRUE(fs::exists(kAssets / fill("PlayAreaSubThumb_%d_%d.png", {c, i}))) << c << " " << i;
      }
      if (c == 12) {
        if (i >= 1) {
          EXPECT_TRUE(fs::exists(kAssets / fill("PlayAreaBg_%d.png", {i}))) << i;
        }
      } else {
        EXPECT_TRUE(fs::exists(kAssets / fill("DressupItem_%d_%d.png", {c, i}))) << c << " " << i;
      }
    }
    EXPECT_FALSE(fs::exists(kAssets / fill("DressupItem_%d_%d.png", {c, n + 1}))) << "category " << c;
  }
}

TEST(ContentCoverage, FontNamesResolveToFontFiles) {
  engine::AssetCatalog catalog;
  catalog.setRoot(kAssets.string());
  for (const char* name : {"FRAHV.TTF", "ARCO for OSX.ttf", "ARCO for OSX.otf", "Arial"}) {
    const auto path = catalog.fontPath(name);
    ASSERT_TRUE(path.has_value()) << name;
    std::ifstream in(*path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    const std::string m(magic, 4);
    EXPECT_TRUE(m == std::string("\0\1\0\0", 4) || m == "true" || m == "OTTO") << name << " -> " << *path;
  }
}

// Each stand-in font is the face the manifest names (its own family and style, read from the
// file), kept under that face's own name, with its licence text beside it and a line in the
// fonts' README.
TEST(ContentCoverage, EachFontIsTheFaceItClaimsWithItsLicenceBesideIt) {
  const json listed = readJson(kAssets / "manifest.json");
  ASSERT_FALSE(listed.at("fonts").empty());
  std::ifstream readmeFile(kAssets / "fonts" / "README.txt");
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), {});
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const json& f : listed.at("fonts")) {
    const std::string name = f.at("name"), file = f.at("file"), face = f.at("face");
    FT_Face ft = nullptr;
    ASSERT_EQ(FT_New_Face(library, (kAssets / file).c_str(), 0, &ft), 0) << name;
    const std::string style = ft->style_name;
    const std::string family = ft->family_name;
    // "Roboto Black" is family "Roboto" with style "Black", or a family of that name.
    EXPECT_TRUE(face == family + " " + style || face == family ||
                (style == "Regular" && face == family + " Regular"))
        << name << ": " << file << " is " << family << " " << style << ", not " << face;
    FT_Done_Face(ft);
    // Named for the face itself, not renamed.
    std::string squeezed = face;
    std::erase(squeezed, ' ');
    std::string stem = fs::path(file).stem().string();
    std::erase(stem, '-');
    EXPECT_EQ(stem, squeezed) << file;
    fs::path licence = kAssets / file;
    licence.replace_extension(".LICENSE.txt");
    EXPECT_TRUE(fs::exists(licence) && fs::file_size(licence) > 500) << licence;
    EXPECT_NE(readme.find("\"" + name + "\": " + face), std::string::npos) << name;
    EXPECT_NE(readme.find(f.at("package").get<std::string>()), std::string::npos) << name;
  }
  FT_Done_FreeType(library);
}

}  // namespace
}  // namespace content_test
