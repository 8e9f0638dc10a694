// wardrobe-particlegen as a program: the same recipes give the same bytes on every run, and a
// bad recipe file fails with a message naming the entry and writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tools/generator_fixture.h"

namespace fs = std::filesystem;
using wardrobe::test::readAll;
using nlohmann::json;

namespace {

// Built from the build directory, while the recipe path below comes from the source tree.
const fs::path kParticleGenerator =
    fs::path(WARDROBE_BINARY_DIR) / "tools/particlegen/wardrobe-particlegen";
const fs::path kParticleGeneratorRecipes =
    fs::path(WARDROBE_SOURCE_DIR) / "tools/particlegen/particle_recipes.json";

// Binds the shared fixture to this program and to "--recipes", the option that goes with its input
// file; SoundGenerator passes "--manifest" in the same place.
class ParticleGenerator : public wardrobe::test::GeneratorFixture {
 protected:
  ParticleGenerator() : GeneratorFixture(kParticleGenerator, "--recipes") {}
};

// The smallest recipe file the generator accepts; each bad case changes one thing in it.
json minimalRecipes() {
  // A braced list of pairs that start with a string becomes a JSON object, so "effects" needs one
  // more pair of braces to be an array holding one object. "glow" is spelt json::object() because
  // empty braces would give null.
  return {{"textures", {{"Dot.png", {{"shape", "dot"}, {"size", 8}}}}},
          {"defaults",
           {{"maxParticles", 10},
            {"particleLifespan", 1},
            {"duration", -1},
            {"emitterType", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}}},
          {"looks", {{"glow", json::object()}}},
          {"effects", {{{"file", "Glow.plist"}, {"look", "glow"}, {"texture", "Dot.png"}}}}};
}

}  // namespace

TEST_F(ParticleGenerator, TwoRunsWriteTheSameBytes) {
  expectTwoRunsAlike(kParticleGeneratorRecipes);
}

// The unchanged recipes must pass first, or each bad case could fail for a reason other than its
// own change. That run writes to "ok", which leaves "out" absent for the checks below.
TEST_F(ParticleGenerator, ABadRecipeFileFailsNamingTheEntryAndWritesNothing) {
  ASSERT_EQ(generate(writeRecipes(minimalRecipes()), root_ / "ok").exitCode, 0)
      << "the minimal recipe file itself must pass";

  // One change to the minimal recipes: value goes in at the JSON pointer, and message is the text
  // that stderr must contain.
  struct Case {
    const char* what;
    json::json_pointer at;
    json value;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown look", json::json_pointer("/effects/0/look"), "fog", "fog"},
      {"unknown texture", json::json_pointer("/effects/0/texture"), "Missing.png", "Missing.png"},
      {"misspelt emitter key", json::json_pointer("/looks/glow/gravityY"), 5, "gravityY"},
      {"blend function that is no GL enum", json::json_pointer("/looks/glow/blendFuncSource"), 42,
       "blendFuncSource"},
      {"particles that never live", json::json_pointer("/looks/glow/particleLifespan"), 0,
       "Glow.plist"},
      {"an empty pool", json::json_pointer("/looks/glow/maxParticles"), 0, "Glow.plist"},
      {"a colour above 1", json::json_pointer("/looks/glow/startColor"), json{2, 1, 1, 1},
       "startColorRed"},
      {"a colour group of the wrong size", json::json_pointer("/looks/glow/finishColor"),
       json{1, 1}, "finishColor"},
      {"unknown shape", json::json_pointer("/textures/Dot.png/shape"), "blob", "blob"},
      {"name that is no plist", json::json_pointer("/effects/0/file"), "Glow.xml", "Glow.xml"},
      {"pattern without a range", json::json_pointer("/effects/0/file"), "Glow_%d.plist",
       "Glow_%d.plist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = minimalRecipes();
    // Assigning through a pointer replaces a value that is there ("glow" becomes "fog") and adds a
    // key that is not (gravityY in the empty look). The document is built anew for each case, so
    // changes do not add up.
    doc[c.at] = c.value;
    const fs::path out = root_ / "out";
    const auto run = generate(writeRecipes(doc), out);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out)) << "wrote files";
  }

  json twice = minimalRecipes();
  // The copy is valid by itself, so the repeated name Glow.plist is the one thing wrong here.
  twice["effects"].push_back(twice["effects"][0]);
  EXPECT_NE(generate(writeRecipes(twice), root_ / "out").err.find("listed twice"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "out"));
}
