// The generated sounds in the asset folder: every name the recipe file lists is there, is
// listed in "sounds.json" and decodes (with an independent MP3 decoder) to a real signal of a
// length that fits its use; the sounds the game loops join end to start without a click.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/json_file.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kSoundAssets = WARDROBE_ASSET_DIR;
const fs::path kSoundRecipes = fs::path(WARDROBE_SOURCE_DIR) / "tools/soundgen/sound_recipes.json";

struct Listed {
  std::string file;
  bool music = false;
  bool loop = false;
};

// The recipe file's names, expanded here without the generator's code so a name it drops or
// misspells shows up.
std::vector<Listed> listedSounds() {
  const json doc = toolscommon::readJsonFile(kSoundRecipes);
  std::vector<Listed> out;
  for (const json& e : doc.at("sounds")) {
    const std::string pattern = e.at("file");
    std::vector<int> indices;
    if (e.contains("range")) {
      for (int i = e["range"][0].get<int>(); i <= e["range"][1].get<int>(); ++i)
        indices.push_back(i);
    }
    if (e.contains("values")) {
      for (int v : e["values"]) indices.push_back(v);
    }
    const bool music = e.at("recipe") == "music";
    const bool loop = music || e.value("loop", false);
    const auto at = pattern.find("%d");
    if (at == std::string::npos) {
      out.push_back({pattern, music, loop});
    }
    for (int i : indices) {
      out.push_back(
          {pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2), music, loop});
    }
  }
  return out;
}

struct Decoded {
  std::vector<float> samples;
  long rate = 0;
};

std::optional<Decoded> decodeMp3(const fs::path& path) {
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, &err),
                                                              mpg123_delete);
  if (!mh) return std::nullopt;
  mpg123_format_none(mh.get());
  for (long rate : {22050L, 44100L})
    mpg123_format(mh.get(), rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
  if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return std::nullopt;
  Decoded out;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(mh.get(), &out.rate, &channels, &encoding) != MPG123_OK || channels != 1) {
    return std::nullopt;
  }
  std::vector<short> buffer(8192);
  for (;;) {
    std::size_t got = 0;
    const int rc = mpg123_read(mh.get(), buffer.data(), buffer.size() * sizeof(short), &got);
    for (std::size_t i = 0; i < got / sizeof(short); ++i)
      out.samples.push_back(buffer[i] / 32768.0f);
    if (rc == MPG123_DONE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) return std::nullopt;
  }
  return out;
}

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double{v} * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// How far the signal jumps between neighbouring samples: the given quantile of |x[i+1] - x[i]|.
double stepQuantile(const std::vector<float>& s, double q) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps.empty() ? 0
                       : steps[static_cast<std::size_t>(q * static_cast<double>(steps.size() - 1))];
}

class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    listed_ = new std::vector<Listed>(listedSounds());
    index_ = new json(fs::exists(kSoundAssets / "sounds.json")
                          ? toolscommon::readJsonFile(kSoundAssets / "sounds.json")
                                                         : json::object());
  }
  static void TearDownTestSuite() {
    delete listed_;
    delete index_;
  }
  static std::vector<Listed>* listed_;
  static json* index_;
};

std::vector<Listed>* GeneratedSounds::listed_ = nullptr;
json* GeneratedSounds::index_ = nullptr;

}  // namespace

TEST_F(GeneratedSounds, EveryNameTheGamePlaysIsInTheRecipes) {
  // Spot checks of names built from printf patterns and names with spaces and symbols.
  std::map<std::string, bool> wanted = {{"BtnSound_1.mp3", false},
                                        {"BtnSound_4.mp3", false},
                                        {"TapSFX1.mp3", false},
                                        {"TapSFX10.mp3", false},
                                        {"TapSFX13.mp3", false},
                                        {"Tool Entry & Exit 1.mp3", false},
                                        {"pop up Window open.mp3", false},
                                        {"CollegeMusicSoun.mp3", false}};
  for (const auto& s : *listed_) {
    if (wanted.count(s.file)) wanted[s.file] = true;
  }
  for (const auto& [name, found] : wanted) EXPECT_TRUE(found) << name;
  EXPECT_GE(listed_->size(), 50u);
}

TEST_F(GeneratedSounds, IndexListsEachFileOnceWithItsSize) {
  ASSERT_TRUE(index_->contains("sounds")) << "no sounds.json in " << kSoundAssets;
  std::map<std::string, int> seen;
  for (const json& s : index_->at("sounds")) {
    const std::string file = s.at("file");
    ++seen[file];
    ASSERT_TRUE(fs::exists(kSoundAssets / file)) << file;
    EXPECT_EQ(s.at("bytes").get<std::uintmax_t>(), fs::file_size(kSoundAssets / file)) << file;
  }
  for (const auto& s : *listed_) EXPECT_EQ(seen[s.file], 1) << s.file;
  EXPECT_EQ(seen.size(), listed_->size());
}

TEST_F(GeneratedSounds, EverySoundDecodesToAnAudibleSignalOfAFittingLength) {
  for (const auto& s : *listed_) {
    SCOPED_TRACE(s.file);
    const auto decoded = decodeMp3(kSoundAssets / s.file);
    ASSERT_TRUE(decoded.has_value()) << "does not decode";
    const auto& x = decoded->samples;
    const double seconds = static_cast<double>(x.size()) / static_cast<double>(decoded->rate);
    if (s.music) {
      EXPECT_GE(seconds, 3.0);
      EXPECT_LE(seconds, 25.0);
    } else {
      EXPECT_GE(seconds, 0.05);
      EXPECT_LE(seconds, 3.0);
    }
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3f) << "too quiet";
    EXPECT_GT(rms(x), 0.01) << "almost silent";
    // Nothing pinned at full scale for long: a clipped sound would sit at the rails.
    const auto pinned =
        std::count_if(x.begin(), x.end(), [](float v) { return std::abs(v) > 0.999f; });
    EXPECT_LT(pinned, 10);
  }
}

TEST_F(GeneratedSounds, DecodedLengthMatchesTheSynthesisedLength) {
  // The info frame's delay and padding let a decoder drop the encoder's silence; without
  // them a looped track would stutter at every turn.
  ASSERT_TRUE(index_->contains("sounds"));
  for (const json& s : index_->at("sounds")) {
    SCOPED_TRACE(s.at("file").get<std::string>());
    const auto decoded = decodeMp3(kSoundAssets / s.at("file").get<std::string>());
    ASSERT_TRUE(decoded.has_value());
    const double expected = s.at("seconds").get<double>() * s.at("sampleRate").get<double>();
    EXPECT_NEAR(static_cast<double>(decoded->samples.size()), expected, 0.002 * decoded->rate + 2);
  }
}

TEST_F(GeneratedSounds, LoopedSoundsRunFromTheirEndIntoTheirStartWithoutAStep) {
  int loops = 0;
  for (const auto& s : *listed_) {
    if (!s.loop) continue;
    ++loops;
    SCOPED_TRACE(s.file);
    const auto decoded = decodeMp3(kSoundAssets / s.file);
    ASSERT_TRUE(decoded.has_value());
    const auto& x = decoded->samples;
    ASSERT_GT(x.size(), 100u);
    // The seam must look like a typical step of the sound, not like a cut (a cut pad or bass
    // note jumps by about a tenth of full scale).
    const double seam = std::abs(x.front() - x.back());
    EXPECT_LE(seam, std::max(4 * stepQuantile(x, 0.5), 0.02));
    // A track also keeps playing over the turn: no silence or fade at either end (an
    // untrimmed encoder delay shows up here as a silent head).
    if (s.music) {
      const auto edge = static_cast<std::ptrdiff_t>(decoded->rate / 20);
      const std::vector<float> head(x.begin(), x.begin() + edge);
      const std::vector<float> tail(x.end() - edge, x.end());
      EXPECT_GT(rms(head), 0.1 * rms(x));
      EXPECT_GT(rms(tail), 0.1 * rms(x));
    }
  }
  EXPECT_GE(loops, 4) << "the music tracks and the looped effects";
}
