// Reading particle effect files: the number rules, defaults, embedded textures, and hostile
// files that must be refused with exactly one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/particle_system.h"
#include "test_particle_fixtures.h"

namespace engine {
namespace {

using particle_test::base64;
using particle_test::fakePng;
using particle_test::gzipped;
using particle_test::plist;
using particle_test::realKey;
using particle_test::zlibbed;

class ParticlePlist : public ::testing::Test {
 protected:
  // The debug log outlives a single test, and several tests here assert that it is empty or holds
  // one line, so whatever an earlier test logged has to go first.
  void SetUp() override { clearDebugLog(); }
};

TEST_F(ParticlePlist, NumbersMayBeRealIntegerOrStringAndEmptyReadsZero) {
  // The same kind of number comes in four spellings: a real for the integer field maxParticles, an
  // integer for the float lifespan, strings with a sign or surrounding spaces, and elements with
  // no text. An empty element counts as zero and not as a missing key, which the two fields with
  // nonzero defaults below tell apart.
  const auto c = parseParticlePlist(plist(R"(
    <key>maxParticles</key><real>50.0</real>
    <key>particleLifespan</key><integer>2</integer>
    <key>speed</key><string> -3.25 </string>
    <key>angle</key><string>+90</string>
    <key>startColorRed</key><real></real>
    <key>finishParticleSize</key><string/>
    <key>emitterType</key><real>1</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>textureFileName</key><string>spark.png</string>)"),
                                    "numbers.plist");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->maxParticles, 50);
  EXPECT_FLOAT_EQ(c->lifespan, 2.f);
  EXPECT_FLOAT_EQ(c->speed, -3.25f);
  EXPECT_FLOAT_EQ(c->angle, 90.f);
  EXPECT_FLOAT_EQ(c->startColor.r, 0.f);  // default 1, but the key is there and empty
  EXPECT_FLOAT_EQ(c->finishSize, 0.f);    // default -1
  EXPECT_EQ(c->emitterType, 1);
  EXPECT_EQ(c->blendSource, 770);
  EXPECT_EQ(c->blendDestination, 1);
  EXPECT_EQ(c->textureFileName, "spark.png");
  // No emissionRate key is given, so the rate is derived: 50 particles / 2 seconds = 25 per
  // second.
  EXPECT_FLOAT_EQ(c->emissionRate, 25.f) << "maxParticles / particleLifespan";
  EXPECT_TRUE(debugLogLines().empty());
}

// An unknown key has to be skipped together with its whole value. The nested dict under
// someFutureKey holds a key and an array of its own, and none of that may be taken for top-level
// entries or logged.
TEST_F(ParticlePlist, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
  const auto c = parseParticlePlist(plist(R"(
    <key>maxParticles</key><integer>10</integer>
    <key>emissionRate</key><real>4</real>
    <key>particleLifespan</key><real>1</real>
    <key>configName</key><string>sparkle</string>
    <key>someFutureKey</key><dict><key>a</key><array><real>1</real><true/></array></dict>
    <key>rotationIsDir</key><true/>)"),
                                    "defaults.plist");
  ASSERT_TRUE(c.has_value());
  // Deriving the rate from the other two keys would give 10 / 1 = 10, so a result of 4 can only
  // come from the key itself.
  EXPECT_FLOAT_EQ(c->emissionRate, 4.f) << "an explicit rate wins over max / lifespan";
  EXPECT_FLOAT_EQ(c->duration, -1.f);
  EXPECT_FLOAT_EQ(c->finishSize, -1.f);
  EXPECT_EQ(c->emitterType, 0);
  EXPECT_EQ(c->blendSource, 770);
  EXPECT_EQ(c->blendDestination, 771);
  EXPECT_FLOAT_EQ(c->startColor.a, 1.f);
  EXPECT_FLOAT_EQ(c->startColorVariance.a, 0.f);
  EXPECT_TRUE(c->textureFileName.empty());
  EXPECT_TRUE(c->texturePng.empty());
  EXPECT_TRUE(debugLogLines().empty());
}

TEST_F(ParticlePlist, ReadsEveryKeyIntoItsField) {
  // Each key gets a distinct value, so a key wired to the wrong field shows up.
  struct Entry {
    const char* key;
    // Set for fields that sit directly in ParticleConfig; null when the value lies inside a member
    // such as a colour or a position.
    float ParticleConfig::*direct;
    // Used when `direct` is null, because a pointer to member cannot reach through to a member of
    // a member. The lambdas below capture nothing, so they convert to this plain function pointer.
    float (*nested)(const ParticleConfig&);
  };
  const std::vector<Entry> entries{
      {"duration", &ParticleConfig::duration, nullptr},
      {"particleLifespanVariance", &ParticleConfig::lifespanVariance, nullptr},
      {"angleVariance", &ParticleConfig::angleVariance, nullptr},
      {"sourcePositionx", nullptr, [](const ParticleConfig& c) { return c.sourcePosition.x; }},
      {"sourcePositiony", nullptr, [](const ParticleConfig& c) { return c.sourcePosition.y; }},
      {"sourcePositionVariancex", nullptr,
       [](const ParticleConfig& c) { return c.sourcePositionVariance.x; }},
      {"sourcePositionVariancey", nullptr,
       [](const ParticleConfig& c) { return c.sourcePositionVariance.y; }},
      {"startParticleSize", &ParticleConfig::startSize, nullptr},
      {"startParticleSizeVariance", &ParticleConfig::startSizeVariance, nullptr},
      {"finishParticleSizeVariance", &ParticleConfig::finishSizeVariance, nullptr},
      {"rotationStart", &ParticleConfig::rotationStart, nullptr},
      {"rotationStartVariance", &ParticleConfig::rotationStartVariance, nullptr},
      {"rotationEnd", &ParticleConfig::rotationEnd, nullptr},
      {"rotationEndVariance", &ParticleConfig::rotationEndVariance, nullptr},
      {"startColorGreen", nullptr, [](const ParticleConfig& c) { return c.startColor.g; }},
      {"startColorBlue", nullptr, [](const ParticleConfig& c) { return c.startColor.b; }},
      {"startColorVarianceRed", nullptr,
       [](const ParticleConfig& c) { return c.startColorVariance.r; }},
      {"finishColorAlpha", nullptr, [](const ParticleConfig& c) { return c.finishColor.a; }},
      {"finishColorVarianceBlue", nullptr,
       [](const ParticleConfig& c) { return c.finishColorVariance.b; }},
      {"gravityx", nullptr, [](const ParticleConfig& c) { return c.gravity.x; }},
      {"gravityy", nullptr, [](const ParticleConfig& c) { return c.gravity.y; }},
      {"speedVariance", &ParticleConfig::speedVariance, nullptr},
      {"radialAcceleration", &ParticleConfig::radialAccel, nullptr},
      {"radialAccelVariance", &ParticleConfig::radialAccelVariance, nullptr},
      {"tangentialAcceleration", &ParticleConfig::tangentialAccel, nullptr},
      {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVariance, nullptr},
      {"maxRadius", &ParticleConfig::maxRadius, nullptr},
      {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance, nullptr},
      {"minRadius", &ParticleConfig::minRadius, nullptr},
      {"minRadiusVariance", &ParticleConfig::minRadiusVariance, nullptr},
      {"rotatePerSecond", &ParticleConfig::rotatePerSecond, nullptr},
      {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance, nullptr},
  };
  std::string body;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entry 0 gets 2.5, entry 1 gets 3.5 and so on, so no two keys share a value and none matches
    // a default such as 0, 1 or -1. Halves are exact in a float. Colours get no special treatment:
    // startColorGreen at index 14 is written as 16.5 and must come back as 16.5, not limited to 1.
    body += realKey(entries[i].key, std::to_string(i + 2) + ".5");
  }
  const auto c = parseParticlePlist(plist(body), "all.plist");
  ASSERT_TRUE(c.has_value());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A new row must fill one of the two accessors; with both null this calls a null function
    // pointer.
    const float got = entries[i].direct ? (*c).*(entries[i].direct) : entries[i].nested(*c);
    EXPECT_FLOAT_EQ(got, static_cast<float>(i + 2) + 0.5f) << entries[i].key;
  }
}

TEST_F(ParticlePlist, EmbeddedTextureInflatesFromGzipAndZlibAndIsKeyedByContent) {
  // The picture goes through the full chain twice, once in each wrapper, and has to come back byte
  // for byte. The gzip file also puts line breaks around the base64 text and names a texture file,
  // and the embedded picture must still load.
  const auto png = fakePng(3000);
  const auto fromGzip =
      parseParticlePlist(plist("<key>textureFileName</key><string>ignored.png</string>"
                               "<key>textureImageData</key><data>\n" +
                               base64(gzipped(png)) + "\n</data>"),
                         "gzip.plist");
  // This block sits in a string element instead of a data element, so the reader has to accept
  // both.
  const auto fromZlib = parseParticlePlist(
      plist("<key>textureImageData</key><string>" + base64(zlibbed(png)) + "</string>"),
      "zlib.plist");
  ASSERT_TRUE(fromGzip.has_value());
  ASSERT_TRUE(fromZlib.has_value());
  EXPECT_EQ(fromGzip->texturePng, png);
  EXPECT_EQ(fromZlib->texturePng, png);
  EXPECT_FALSE(fromGzip->textureKey.empty());
  // The compressed bytes of the two files differ, so equal keys mean that the key is made from the
  // inflated picture and not from the block or the plist's name.
  EXPECT_EQ(fromGzip->textureKey, fromZlib->textureKey) << "same picture, same cache entry";

  // One more filler byte, 3001 instead of 3000, is enough to need another key; otherwise two
  // pictures would share one cached texture.
  const auto other = parseParticlePlist(
      plist("<key>textureImageData</key><data>" + base64(gzipped(fakePng(3001))) + "</data>"),
      "other.plist");
  ASSERT_TRUE(other.has_value());
  EXPECT_NE(other->textureKey, fromGzip->textureKey);
}

// Spaces and line breaks alone count as no data. The block is then treated as absent, where text
// that fails to decode, such as the @@@@ case further down, makes the whole file refused.
TEST_F(ParticlePlist, AnEmptyDataBlockFallsBackToTheFileName) {
  const auto c = parseParticlePlist(plist("<key>textureFileName</key><string>spark.png</string>"
                                          "<key>textureImageData</key><data>  \n </data>"),
                                    "empty-data.plist");
  ASSERT_TRUE(c.has_value());
  EXPECT_TRUE(c->texturePng.empty());
  EXPECT_EQ(c->textureFileName, "spark.png");
}

TEST_F(ParticlePlist, FilesThatLoadOtherwiseThanTheySaySayItInOneLine) {
  // Older editors embed a gzip-compressed TIFF and name the texture file beside it.
  std::vector<unsigned char> tiff = {'I', 'I', 42, 0};
  // The rest is filler: the block inflates without error and fails only because the result does
  // not start with the PNG signature.
  tiff.resize(400, 7);
  const std::string tiffBlock = "<key>textureImageData</key><data>" + base64(gzipped(tiff)) + "</data>";
  struct Case {
    const char* name;
    std::string xml;
    std::string logged;
    std::string textureFile;
  };
  // The first two cases hold the same keys in opposite order, so the choice between picture and
  // file name has to wait until the whole dict is read. The third is a well-formed plist with no
  // known key: it still yields a config, with a log line as the only sign that something is odd.
  const std::vector<Case> cases = {
      {"TIFF texture and a file name",
       plist(realKey("maxParticles", "10") + "<key>textureFileName</key><string>spark.png</string>" +
             tiffBlock),
       "textureImageData is not a PNG image; using textureFileName", "spark.png"},
      {"file name after the TIFF texture",
       plist(tiffBlock + "<key>textureFileName</key><string>spark.png</string>"),
       "textureImageData is not a PNG image; using textureFileName", "spark.png"},
      {"not a particle file",
       plist("<key>CFBundleName</key><string>Game</string><key>CFBundleVersion</key>"
             "<string>1.0</string>"),
       "has no particle effect keys", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearDebugLog();
    const auto config = parseParticlePlist(c.xml, "elsewhere.plist");
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(config->texturePng.empty());
    EXPECT_EQ(config->textureFileName, c.textureFile);
    const auto lines = takeDebugLogLines();
    // An ASSERT and not an EXPECT, because the next lines read lines[0], which does not exist if
    // nothing was logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("elsewhere.plist"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
  }
}

// Gives one unknown key whose value is `depth` arrays, one inside the other, with all tags closed.
// The text is well formed at any depth, so a refusal can only be about the nesting.
std::string nestedArrays(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<array>";
    close += "</array>";
  }
  return "<key>deep</key>" + open + close;
}

struct HostileCase {
  const char* name;
  std::string xml;
};

std::vector<HostileCase> hostileCases() {
  // A valid base for most cases below, so that each of those is refused for its one added defect
  // and not for something missing.
  const std::string good = realKey("maxParticles", "10") + realKey("particleLifespan", "1");
  // Each level holds ten of the one below: lol4 is 10 lol3, 100 lol2 and 1000 lol, 3000 characters
  // from a few short lines. One more level would multiply that by ten.
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n"
      " <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
      "]>\n<plist><dict><key>textureFileName</key><string>&lol4;</string></dict></plist>";
  // Here the entity stands for the content of a local file, which a reader that resolves it would
  // put into the texture name.
  const std::string external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ENTITY x SYSTEM \"file:///etc/passwd\"> ]>\n"
      "<plist><dict><key>textureFileName</key><string>&x;</string></dict></plist>";
  // 16 MiB of zeros deflate to about 16 KiB: four times the texture cap once inflated.
  const auto bomb = gzipped(std::vector<unsigned char>(16u << 20, 0));
  // Cutting 20 characters removes the 17 that plist() appends and 3 more, so the text ends in the
  // middle of the last closing real tag.
  std::string full = plist(good);
  // Several cases sit just past a limit that ModestNestingAndLimitsStillLoad shows to be allowed,
  // such as the pool size plus one. The last case inflates to bytes that are not a PNG, as the
  // TIFF cases do, but names no texture file. With nothing to fall back to, it is refused instead
  // of loaded with a log line.
  return {
      {"truncated XML", full.substr(0, full.size() - 20)},
      {"not XML at all", "\x89PNG garbage"},
      {"empty input", ""},
      {"wrong root", "<plist><array><real>1</real></array></plist>"},
      {"html root", "<html><body/></html>"},
      {"number as words", plist(good + "<key>speed</key><string>fast</string>")},
      {"number as dict", plist(good + "<key>angle</key><dict/>")},
      {"number as bool", plist(good + "<key>duration</key><true/>")},
      {"file name as number", plist(good + "<key>textureFileName</key><real>3</real>")},
      {"key without value", plist(good + "<key>speed</key>")},
      {"value without key", plist("<real>1</real>" + good)},
      {"NaN", plist(good + realKey("speed", "nan"))},
      {"infinity as string", plist(good + "<key>gravityx</key><string>inf</string>")},
      {"absurd magnitude", plist(good + realKey("speed", "2e7"))},
      {"beyond float range", plist(good + realKey("angle", "1e300"))},
      {"beyond double range", plist(good + realKey("angle", "1e999"))},
      {"huge maxParticles", plist(realKey("maxParticles", "2000000000"))},
      {"maxParticles above pool",
       plist(realKey("maxParticles", std::to_string(kMaxParticlePool + 1)))},
      {"negative maxParticles", plist(realKey("maxParticles", "-5"))},
      {"negative lifespan",
       plist(realKey("maxParticles", "10") + realKey("particleLifespan", "-1"))},
      {"unknown emitter type", plist(good + realKey("emitterType", "7"))},
      {"unknown blend factor", plist(good + "<key>blendFuncSource</key><integer>12345</integer>")},
      {"deep nesting", plist(good + nestedArrays(200))},
      {"entity expansion", laughs},
      {"external entity", external},
      {"bomb-like data block",
       plist(good + "<key>textureImageData</key><data>" + base64(bomb) + "</data>")},
      {"data not base64", plist(good + "<key>textureImageData</key><data>@@@@</data>")},
      {"data not compressed",
       plist(good + "<key>textureImageData</key><data>" + base64(fakePng(50)) + "</data>")},
      {"data truncated", plist(good + "<key>textureImageData</key><data>" + base64([] {
                                 auto z = gzipped(fakePng(5000));
                                 // Keeps the gzip header and the start of the stream but drops its
                                 // end, so inflating begins well and then runs out of input.
                                 z.resize(z.size() / 2);
                                 return z;
                               }()) +
                               "</data>")},
      {"data not a PNG", plist(good + "<key>textureImageData</key><data>" +
                               base64(gzipped(std::vector<unsigned char>(100, 'A'))) + "</data>")},
  };
}

// Takes every case through the same three checks: no config, one log line, and the file's name in
// it. A new kind of bad input needs only a row in hostileCases().
TEST_F(ParticlePlist, HostileFilesAreRefusedWithOneLogLineNamingTheFile) {
  for (const HostileCase& hc : hostileCases()) {
    SCOPED_TRACE(hc.name);
    clearDebugLog();
    EXPECT_FALSE(parseParticlePlist(hc.xml, "hostile.plist").has_value());
    const auto lines = takeDebugLogLines();
    // A failure here ends the whole test, not just this case; the trace above names the case it
    // stopped at.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("hostile.plist"), std::string::npos) << lines[0];
    EXPECT_LT(lines[0].size(), 200u) << "the line never echoes file content";
  }
}

// The accepting side of the limits: exactly kMaxParticlePool particles where one more is refused,
// a lifespan of 0 where -1 is refused, and 8 nested arrays where 200 are refused.
TEST_F(ParticlePlist, ModestNestingAndLimitsStillLoad) {
  const std::string good =
      realKey("maxParticles", std::to_string(kMaxParticlePool)) + realKey("particleLifespan", "0");
  const auto c = parseParticlePlist(plist(good + nestedArrays(8)), "edge.plist");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->maxParticles, kMaxParticlePool);
  // Dividing the maximum by a lifespan of 0 has no finite result, so the derived rate stays 0.
  EXPECT_FLOAT_EQ(c->emissionRate, 0.f) << "no lifespan: no rate to derive";
}

}  // namespace
}  // namespace engine
