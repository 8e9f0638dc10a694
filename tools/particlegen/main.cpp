// wardrobe-particlegen: writes every particle effect the game loads by name into the asset
// folder, with the textures they use and a "particles.json" listing what it made.
//
//   wardrobe-particlegen --recipes tools/particlegen/particle_recipes.json --out <asset folder>
//
// Each effect either names a PNG written beside it (textureFileName) or carries its texture
// inside (textureImageData, gzip then base64). Everything is built in memory first; a bad
// recipe writes nothing.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "plist_writer.h"
#include "recipes.h"
#include "texture.h"

#include "tools/common/whole_file.h"

namespace fs = std::filesystem;
using toolscommon::writeWholeFile;

namespace {

int usage() {
  std::fprintf(stderr, "usage: wardrobe-particlegen --recipes FILE --out DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path recipesPath, outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--recipes" && i + 1 < argc) {
      recipesPath = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else {
      return usage();
    }
  }
  if (recipesPath.empty() || outDir.empty()) return usage();

  try {
    const particlegen::Recipes recipes = particlegen::loadRecipes(recipesPath);
    std::map<std::string, std::string> pngs;  // texture name -> PNG bytes
    for (const auto& [name, texture] : recipes.textures) {
      const auto png = particlegen::encodePng(particlegen::drawShape(texture.shape, texture.size),
                                              texture.size, texture.size);
      pngs[name] = std::string(png.begin(), png.end());
    }

    std::map<std::string, std::string> files;  // output name -> bytes
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : recipes.effects) {
      particlegen::PlistDict dict = e.dict;
      dict["textureFileName"] = e.texture;
      const std::string& png = pngs.at(e.texture);
      if (e.embed) {
        dict["textureImageData"] =
            particlegen::gzipBase64(std::vector<unsigned char>(png.begin(), png.end()));
      } else {
        files[e.texture] = png;
      }
      files[e.file] = particlegen::writePlist(dict);
      list.push_back({{"file", e.file},
                      {"look", e.look},
                      {"texture", e.embed ? "embedded" : e.texture},
                      {"emitterType", std::get<double>(dict.at("emitterType"))},
                      {"duration", std::get<double>(dict.at("duration"))},
                      {"maxParticles", std::get<double>(dict.at("maxParticles"))}});
    }
    files["particles.json"] = nlohmann::json{{"particles", list}}.dump(2) + "\n";

    fs::create_directories(outDir);
    std::size_t total = 0;
    for (const auto& [name, bytes] : files) {
      writeWholeFile(outDir / name, bytes.data(), bytes.size());
      total += bytes.size();
    }
    std::printf("wardrobe-particlegen: %zu effects, %zu files, %zu bytes into %s\n",
                recipes.effects.size(), files.size(), total, outDir.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wardrobe-particlegen: %s\n", e.what());
    return 1;
  }
}
