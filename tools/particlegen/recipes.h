// The particle effects the game loads by name, read from the recipe file committed beside
// the generator: shared defaults, named looks (sparkle burst, confetti, halo, ...), the
// textures, and per file the look, texture and any settings of its own.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plist_writer.h"

namespace particlegen {

struct TextureRecipe {
  std::string shape;
  int size = 32;
};

struct EffectRecipe {
  std::string file;  // the ".plist" name the game loads
  std::string look;
  std::string texture;  // texture file name (a key of Recipes::textures)
  bool embed = false;   // carry the texture inside the plist instead of beside it
  PlistDict dict;       // every emitter key, without the texture keys
};

struct Recipes {
  std::map<std::string, TextureRecipe> textures;
  std::vector<EffectRecipe> effects;
};

// Throws std::runtime_error naming the entry at fault: unknown look, key or texture, a bad
// "%d" range, a value out of its range, a duplicate file.
Recipes loadRecipes(const std::filesystem::path& path);

}  // namespace particlegen
