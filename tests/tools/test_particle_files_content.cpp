// The generated particle effects in the asset folder: each name the recipe file lists loads
// through the engine into a system that visibly emits, with a texture it can find; the files
// follow the writing rules of the format (sorted keys, <real> numbers, <integer> blend
// functions); the play screen's bursts end by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/particle_system.h"
#include "engine/services.h"
#include "tools/common/json_file.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Takes the effect names from the recipe file and checks them from three sides: simulated through
// the engine, read as plain XML, and matched against particles.json. listedEffects() supplies the
// names to every test through the fixture. The engine tests create systems by bare name, so the
// fixture first points the shared engine services at the asset folder and resets them afterwards.
// The XML and index tests open the files in that folder directly.
const fs::path kAssets = WARDROBE_ASSET_DIR;
const fs::path kParticleRecipes =
    fs::path(WARDROBE_SOURCE_DIR) / "tools/particlegen/particle_recipes.json";
// One simulated step: 180 updates make three seconds, 60 make one.
constexpr float kFrame = 1.f / 60.f;

// The recipe file's names, expanded here without the generator's code.
std::vector<std::string> listedEffects() {
  const json doc = toolscommon::readJsonFile(kParticleRecipes);
  std::vector<std::string> out;
  for (const json& e : doc.at("effects")) {
    const std::string pattern = e.at("file");
    const auto at = pattern.find("%d");
    if (at == std::string::npos) {
      out.push_back(pattern);
      continue;
    }
    // An entry may give a range, single values or both: range [1, 3] with values [7] yields 1, 2,
    // 3, 7. A pattern with neither yields no name.
    std::vector<int> indices;
    if (e.contains("range")) {
      for (int i = e["range"][0].get<int>(); i <= e["range"][1].get<int>(); ++i)
        indices.push_back(i);
    }
    if (e.contains("values")) {
      for (int v : e["values"]) indices.push_back(v);
    }
    for (int i : indices)
      out.push_back(pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2));
  }
  return out;
}

bool isPng(const std::vector<unsigned char>& b) {
  static const unsigned char kSig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size is tested first, so the comparison never reads past the end of a short buffer.
  return b.size() > 8 && std::equal(std::begin(kSig), std::end(kSig), b.begin());
}

bool isPngFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<unsigned char> head(16);
  in.read(reinterpret_cast<char*>(head.data()), 16);
  // A file shorter than 16 bytes fails here, before the zero-filled rest of the buffer could
  // matter.
  return in.gcount() == 16 && isPng(head);
}

// The play screen restarts these for each item put on: each must be a burst.
bool isPlayScreenBurst(const std::string& name) {
  // rfind with position 0 can match only at the start, which makes this a prefix test. The
  // prefixes must keep the exact spelling of the file names.
  return name.rfind("DressupPartical_", 0) == 0 || name.rfind("Makeup_Paritcal_", 0) == 0;
}

class GeneratedParticles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::services().resetToHeadless();
    engine::services().assets().setRoot(kAssets.string());
  }
  // The services are shared by the whole process, so the asset root set here must not reach the
  // next test.
  void TearDown() override { engine::services().resetToHeadless(); }
  const std::vector<std::string> effects_ = listedEffects();
};

}  // namespace

TEST_F(GeneratedParticles, EveryEffectLoadsWithATextureAndEmitsOverAFewSeconds) {
  // Without a minimum, an empty list would let the loop below pass without checking anything.
  ASSERT_GE(effects_.size(), 20u);
  int embedded = 0, beside = 0;
  for (const auto& name : effects_) {
    SCOPED_TRACE(name);
    // Cleared for each effect, so that any line found after loading belongs to this one.
    engine::clearDebugLog();
    const auto system = engine::ParticleSystem::create(name);
    ASSERT_TRUE(system->isLoaded()) << "does not load";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(engine::debugLogLines().empty()) << engine::debugLogLines().front();
    const auto& config = system->config();
    if (!config.texturePng.empty()) {
      ++embedded;
      EXPECT_TRUE(isPng(config.texturePng)) << "embedded texture is not a PNG";
    } else {
      ++beside;
      ASSERT_FALSE(config.textureKey.empty())
          << "texture " << config.textureFileName << " not found";
      EXPECT_TRUE(isPngFile(config.textureKey));
    }
    // The highest count is kept because a burst may already be gone by the last frame.
    std::size_t peak = 0;
    for (int frame = 0; frame < 180; ++frame) {
      system->update(kFrame);
      peak = std::max(peak, system->particleCount());
    }
    EXPECT_GE(peak, 10u) << "too few particles to be seen";
  }
  EXPECT_GT(embedded, 0) << "no effect carries its texture inside";
  EXPECT_GT(beside, 0) << "no effect names a texture file";
}

TEST_F(GeneratedParticles, PlayScreenBurstsStopEmittingAndClearWithinThreeSeconds) {
  int bursts = 0;
  for (const auto& name : effects_) {
    if (!isPlayScreenBurst(name)) continue;
    ++bursts;
    SCOPED_TRACE(name);
    const auto system = engine::ParticleSystem::create(name);
    ASSERT_TRUE(system->isLoaded());
    EXPECT_GT(system->config().duration, 0.f);
    for (int frame = 0; frame < 180; ++frame) system->update(kFrame);
    // Zero after three seconds means that emission has ended and the last particle has died too.
    EXPECT_EQ(system->particleCount(), 0u);
    // A burst plays again in full when it is restarted.
    system->resetSystem();
    std::size_t peak = 0;
    for (int frame = 0; frame < 60; ++frame) {
      system->update(kFrame);
      peak = std::max(peak, system->particleCount());
    }
    EXPECT_GE(peak, 10u);
  }
  // An exact count, so a renamed effect that escapes the prefix test fails here instead of going
  // unchecked. Adding a burst means raising it.
  EXPECT_EQ(bursts, 11) << "seven dress-up and four make-up effects";
}

TEST_F(GeneratedParticles, FilesFollowTheFormatsWritingRules) {
  for (const auto& name : effects_) {
    SCOPED_TRACE(name);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / name).c_str()));
    const pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    std::string previous;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
      const std::string k = key.text().get();
      // Strictly less, so a repeated key fails as well as a misplaced one. The comparison is by
      // bytes, which puts capitals before small letters; the empty start value lets the first key
      // pass.
      EXPECT_LT(previous, k) << "keys out of order";
      previous = k;
      // The element right after the key is its value. A last key without one gives an empty name
      // and fails the type check below.
      const std::string type = key.next_sibling().name();
      if (k == "blendFuncSource" || k == "blendFuncDestination") {
        EXPECT_EQ(type, "integer") << k;
      } else if (k == "textureFileName" || k == "textureImageData") {
        EXPECT_EQ(type, "string") << k;
      } else {
        // Any key not named above must be a real, so a new key of another type needs its own
        // branch.
        EXPECT_EQ(type, "real") << k;
      }
    }
    // Every key has its value: the children alternate key, value.
    const auto children = std::distance(dict.children().begin(), dict.children().end());
    const auto keys = std::distance(dict.children("key").begin(), dict.children("key").end());
    // With 30 keys there must be 60 children; one stray element makes 61 and fails.
    EXPECT_EQ(children, 2 * keys);
  }
}

TEST_F(GeneratedParticles, IndexListsEachEffectOnce) {
  ASSERT_TRUE(std::filesystem::exists(kAssets / "particles.json")) << "no particles.json";
  const json index = toolscommon::readJsonFile(kAssets / "particles.json");
  std::map<std::string, int> seen;
  for (const json& e : index.at("particles")) {
    ++seen[e.at("file").get<std::string>()];
    const std::string texture = e.at("texture");
    // "embedded" marks a texture carried inside the effect, so there is no separate file to look
    // for.
    if (texture != "embedded") {
      EXPECT_TRUE(fs::exists(kAssets / texture)) << texture;
    }
  }
  // operator[] adds a missing name with count 0, which then fails against 1.
  for (const auto& name : effects_) EXPECT_EQ(seen[name], 1) << name;
  // Once each listed name is counted once, a larger map means that the index holds a file the
  // recipes do not list.
  EXPECT_EQ(seen.size(), effects_.size());
}
