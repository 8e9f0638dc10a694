// wardrobe-soundgen as a program: the same recipes give the same bytes on every run, a WAV
// name gets a well-formed WAV file, and a bad recipe file fails with a message naming the
// entry and writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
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

const fs::path kSoundGenerator = fs::path(WARDROBE_BINARY_DIR) / "tools/soundgen/wardrobe-soundgen";
const fs::path kSoundGeneratorRecipes =
    fs::path(WARDROBE_SOURCE_DIR) / "tools/soundgen/sound_recipes.json";

class SoundGenerator : public wardrobe::test::GeneratorFixture {
 protected:
  SoundGenerator() : GeneratorFixture(kSoundGenerator, "--manifest") {}
};

// Reads an unsigned little-endian number of one to four bytes; the caller makes sure that they lie
// inside the string. The bytes 44 AC 00 00 (hex) give 0x44 + (0xAC << 8) = 44100. The cast to
// unsigned char matters where char is signed: 0xAC would otherwise widen to a negative value and
// set all the higher bits.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= std::uint32_t{static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)])} << (8 * i);
  return v;
}

}  // namespace

TEST_F(SoundGenerator, TwoRunsWriteTheSameBytes) {
  expectTwoRunsAlike(kSoundGeneratorRecipes);
}

TEST_F(SoundGenerator, AWavNameGetsPcmWavAndPatternsExpand) {
  // The range 1 to 2 must expand to Blip_1 and Blip_2. They name no sample rate and are expected
  // at 44100, while Ding sets its own. The sample counts below are seconds times rate: 0.1 * 44100
  // = 4410 and 0.5 * 22050 = 11025.
  const json doc = {
      {"sounds",
       {{{"file", "Blip_%d.wav"}, {"range", {1, 2}}, {"recipe", "tap"}, {"seconds", 0.1}},
        {{"file", "Ding.wav"}, {"recipe", "bell"}, {"seconds", 0.5}, {"sampleRate", 22050}}}}};
  ASSERT_EQ(generate(writeRecipes(doc), root_ / "out").exitCode, 0);
  struct Case {
    const char* file;
    std::uint32_t rate;
    std::uint32_t samples;
  };
  for (const Case c : {Case{"Blip_1.wav", 44100, 4410}, Case{"Blip_2.wav", 44100, 4410},
                       Case{"Ding.wav", 22050, 11025}}) {
    SCOPED_TRACE(c.file);
    const std::string b = readAll(root_ / "out" / c.file);
    // Stops here on a short file, since the reads below reach up to byte 44.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first eight bytes: Blip_1 has 44 + 8820 = 8864 bytes, so the
    // field holds 8856.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);  // mono
    EXPECT_EQ(le(b, 24, 4), c.rate);
    EXPECT_EQ(le(b, 34, 2), 16u);  // bits
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(le(b, 40, 4), 2 * c.samples);
    EXPECT_EQ(b.size(), 44 + 2 * c.samples);
    bool audible = false;
    // One non-zero sample is enough; a silent file would meet all the header checks above.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) audible |= le(b, i, 2) != 0;
    EXPECT_TRUE(audible);
  }
  // The two pattern variants are different sounds.
  EXPECT_NE(readAll(root_ / "out/Blip_1.wav"), readAll(root_ / "out/Blip_2.wav"));
}

TEST_F(SoundGenerator, ABadRecipeFileFailsNamingTheEntryAndWritesNothing) {
  // Stands first in each list, so the generator has a valid entry before the bad one and must
  // still write nothing. The duplicate case simply lists it a second time.
  const json good = {{"file", "Good.mp3"}, {"recipe", "tap"}};
  struct Case {
    const char* what;
    json entry;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown recipe", {{"file", "Odd.mp3"}, {"recipe", "kazoo"}}, "Odd.mp3"},
      {"format without a writer", {{"file", "Tune.ogg"}, {"recipe", "tap"}}, "Tune.ogg"},
      {"pattern without a range", {{"file", "Tap%d.mp3"}, {"recipe", "tap"}}, "Tap%d.mp3"},
      {"reversed range",
       {{"file", "Tap%d.mp3"}, {"range", {4, 1}}, {"recipe", "tap"}},
       "Tap%d.mp3"},
      {"misspelt key", {{"file", "Typo.mp3"}, {"recipe", "tap"}, {"pich", 440}}, "pich"},
      {"gain above full scale", {{"file", "Loud.mp3"}, {"recipe", "tap"}, {"gain", 3}}, "Loud.mp3"},
      {"duplicate name", good, "Good.mp3"},
      {"bit rate too low for the info frame",
       {{"file", "Thin.mp3"}, {"recipe", "tap"}, {"sampleRate", 22050}, {"kbps", 32}},
       "info frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = root_ / "out";
    // Clears what an earlier case may have left, so that each case is judged by its own output.
    fs::remove_all(out);
    const auto run = generate(writeRecipes({{"sounds", {good, c.entry}}}), out);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out)) << "wrote files";
  }
  // A recipe file that does not exist must end like a bad one: exit code 1 and no output folder.
  EXPECT_EQ(generate(root_ / "missing.json", root_ / "out").exitCode, 1);
  EXPECT_FALSE(fs::exists(root_ / "out"));
}
