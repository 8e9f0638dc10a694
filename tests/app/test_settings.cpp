/*
 * Checks how the ad keys and the store link get from a JSON file and environment variables into
 * the game, and which values are turned away. A lookup function stands between the loader and the
 * environment, so most tests pass a map and leave the process alone. The loader finds the file
 * through that lookup, applies the overrides and leaves an unusable value empty. Complaints go to
 * a debug log shared by the whole process, so it is cleared before a load whose lines are checked.
 * The last test goes through a real launch and the real environment instead.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/game_application.h"
#include "app/settings.h"
#include "engine/backends/recording_link_opener.h"
#include "engine/debug_log.h"
#include "engine/globals_registry.h"
#include "engine/host_bridge.h"
#include "engine/services.h"
#include "tests/common/game/app_fixture.h"
#include "tools/common/temp_folder.h"

namespace {

// Exactly 86 characters are accepted; the table below shows 85 and 87 failing.
const std::string kApplovin(86, 'A');
// Nine lowercase hex digits; capitals, eight digits or a letter such as g are refused.
const std::string kIronSource = "1a2b3c4d5";
const std::string kLink = "https://example.org/store/wardrobe";

// Each row pairs a validator with one text. The refused texts mostly differ from a good one in a
// single respect, such as length, one character, the scheme or an empty host, so a failure points
// at the rule that broke.
TEST(SettingsFormats, KeysAndLinksOfTheWrongFormAreRejected) {
  struct {
    bool (*valid)(std::string_view);
    std::string text;
    bool ok;
  } cases[] = {
      {isValidApplovinKey, kApplovin, true},
      {isValidApplovinKey, std::string(85, 'a') + "_", true},
      {isValidApplovinKey, std::string(85, 'a'), false},
      {isValidApplovinKey, std::string(87, 'a'), false},
      {isValidApplovinKey, std::string(85, 'a') + "-", false},
      {isValidApplovinKey, "", false},
      {isValidIronSourceKey, kIronSource, true},
      {isValidIronSourceKey, "1A2B3C4D5", false},
      {isValidIronSourceKey, "1a2b3c4d", false},
      {isValidIronSourceKey, "1a2b3c4dg", false},
      {isValidStoreLink, kLink, true},
      {isValidStoreLink, "http://example.org", true},
      {isValidStoreLink, "ftp://example.org", false},
      {isValidStoreLink, "https://", false},
      {isValidStoreLink, "https:///path", false},
      {isValidStoreLink, "https://example.org/a b", false},
      {isValidStoreLink, "javascript:alert(1)", false},
      {isValidStoreLink, "https://example.org/\n", false},
      // Printable ASCII only: a right-to-left override or a look-alike letter shows another link.
      {isValidStoreLink, "https://example.org/\xe2\x80\xaegnp.exe", false},
      {isValidStoreLink, "https://ex\xc3\xa4mple.org", false},
      {isValidStoreLink, "https://example.org/\x7f", false},
      {isValidStoreLink, "https://example.org/a?b=c&d=%7E#top", true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.valid(c.text), c.ok) << '"' << c.text << '"';
}

// Every test gets its own temporary folder and an empty debug log. The folder is held in an
// optional so that it is created in SetUp and let go in TearDown.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace("wardrobe-settings");
    dir_ = scratch_->path();
    engine::clearDebugLog();
  }
  void TearDown() override { scratch_.reset(); }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. A second call replaces the first text.
  std::string write(const std::string& text) {
    const std::string path = dir_ + "/settings.json";
    std::ofstream(path) << text;
    return path;
  }
  // The lambda keeps its own copy of the map, since it outlives this call. An absent name answers
  // nullopt while an empty value answers an empty string, and the loader treats the two
  // differently.
  SettingsSources sources(std::map<std::string, std::string> env) {
    return {[env](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    }};
  }
  std::optional<toolscommon::TempFolder> scratch_;
  std::string dir_;
};

TEST_F(SettingsFileTest, FileGivesTheValuesAndTheEnvironmentOverridesThem) {
  // Each raw string piece ends with the quote that opens the next value. The values go in
  // unescaped, which works because they hold no quotes or backslashes.
  const std::string path = write(R"({"applovinSdkKey": ")" + kApplovin +
                                 R"(", "ironSourceAppKey": ")" + kIronSource +
                                 R"(", "storeLink": ")" + kLink + R"("})");
  GameSettings s = loadGameSettings(sources({{"WARDROBE_SETTINGS", path}}));
  EXPECT_EQ(s.applovinSdkKey, kApplovin);
  EXPECT_EQ(s.ironSourceAppKey, kIronSource);
  EXPECT_EQ(s.storeLink, kLink);

  // Any variable that is present wins over the file, even an empty or malformed one: the result is
  // then empty and does not fall back to the file's good value.
  s = loadGameSettings(sources({{"WARDROBE_SETTINGS", path},
                                {"WARDROBE_IRONSOURCE_KEY", "abcdef012"},
                                {"WARDROBE_STORE_LINK", "not a link"},
                                {"WARDROBE_APPLOVIN_KEY", ""}}));
  EXPECT_EQ(s.ironSourceAppKey, "abcdef012");
  EXPECT_EQ(s.storeLink, "");  // a bad override unsets
  EXPECT_EQ(s.applovinSdkKey, "");
}

// The explicit path is used as it stands, then the XDG folder, then .config under the home folder.
// With none of them the path is empty. Only the path is worked out, so none of these files need
// exist.
TEST_F(SettingsFileTest, FileLocationFollowsTheEnvironment) {
  EXPECT_EQ(settingsFilePath(sources({{"WARDROBE_SETTINGS", "/x/s.json"}, {"HOME", "/h"}})),
            "/x/s.json");
  EXPECT_EQ(settingsFilePath(sources({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
            "/c/wardrobe-duel/settings.json");
  EXPECT_EQ(settingsFilePath(sources({{"HOME", "/h"}})), "/h/.config/wardrobe-duel/settings.json");
  EXPECT_EQ(settingsFilePath(sources({})), "");
}

// The cases fail at three stages: parsing, the type of the top level, and the single entries. JSON
// parse errors tend to quote the text they stopped at, so the cut-off key in the first case checks
// that such a message is not passed on.
TEST_F(SettingsFileTest, MalformedFileOrEntryIsReportedOnceWithoutItsValue) {
  struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"not json", "{\"applovinSdkKey\": \"" + kApplovin},
      {"not an object", "[1, 2]"},
      {"wrong form", R"({"applovinSdkKey": "secret-but-short", "ironSourceAppKey": 5})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::clearDebugLog();
    const GameSettings s = loadGameSettings(sources({{"WARDROBE_SETTINGS", write(c.text)}}));
    EXPECT_EQ(s.applovinSdkKey, "");
    EXPECT_EQ(s.ironSourceAppKey, "");
    const auto lines = engine::takeDebugLogLines();
    // Two lines are the most because the last case has two bad entries, a string of the wrong
    // length and a number.
    EXPECT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 2u);  // one per unusable entry at most
    for (const auto& l : lines) {
      EXPECT_EQ(l.find("secret"), std::string::npos) << l;
      EXPECT_EQ(l.find(kApplovin), std::string::npos) << l;
    }
  }
  // A missing file is no error at all.
  engine::clearDebugLog();
  (void)loadGameSettings(sources({{"WARDROBE_SETTINGS", dir_ + "/none.json"}}));
  EXPECT_TRUE(engine::takeDebugLogLines().empty());
}

// A size check alone is not enough: /dev/zero never ends, and opening a pipe that has no writer
// blocks. If the loader opened the pipe for plain reading, this test would hang rather than fail.
TEST_F(SettingsFileTest, OnlyARegularFileOfAtMost64KbIsRead) {
  const std::string fifo = dir_ + "/fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir_ + "/big.json";
  {
    // Valid settings padded past 64 KB with spaces.
    std::ofstream out(big);
    // The JSON takes 33 characters, so the file has 65536 + 33 = 65569 bytes and only its size is
    // wrong.
    out << R"({"ironSourceAppKey": ")" << kIronSource << "\"}" << std::string(64 * 1024, ' ');
  }
  const std::string huge = dir_ + "/huge.json";
  // resize_file needs an existing file, so an empty one is made first and then stretched to 50 MB
  // without writing the data.
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, 50u << 20);
  for (const std::string& path : {std::string("/dev/zero"), fifo, big, huge, dir_}) {
    SCOPED_TRACE(path);
    engine::clearDebugLog();
    const GameSettings s = loadGameSettings(sources({{"WARDROBE_SETTINGS", path}}));
    EXPECT_EQ(s.ironSourceAppKey, "");
    const auto lines = engine::takeDebugLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  }
  // At the limit the file is still read.
  std::ofstream(big) << R"({"ironSourceAppKey": ")" << kIronSource << "\"}"
                     << std::string(64 * 1024 - 33, ' ');
  // 33 + (65536 - 33) = 65536 bytes, the largest size still read. The check guards the
  // hand-counted 33 should the key or the entry name change length.
  ASSERT_EQ(std::filesystem::file_size(big), 64u * 1024u);
  EXPECT_EQ(loadGameSettings(sources({{"WARDROBE_SETTINGS", big}})).ironSourceAppKey, kIronSource);
}

using SettingsLaunchTest = AppTest;

TEST_F(SettingsLaunchTest, HostKeyQueriesAnswerTheSettingsAndNothingLeaks) {
  // Without settings the keys answer the empty string.
  launch();
  EXPECT_EQ(engine::hostCallbacks().invoke("applovinIdSet", {}), std::string());
  EXPECT_EQ(engine::hostCallbacks().invoke("ironSourceIdSet", {}), std::string());
  GameApplication::openStorePage();
  EXPECT_TRUE(
      dynamic_cast<engine::RecordingLinkOpener&>(engine::services().links()).opened().empty());

  // The variables are set before the relaunch, so the new launch is the one that picks them up.
  setenv("WARDROBE_APPLOVIN_KEY", kApplovin.c_str(), 1);
  setenv("WARDROBE_IRONSOURCE_KEY", kIronSource.c_str(), 1);
  setenv("WARDROBE_STORE_LINK", kLink.c_str(), 1);
  engine::clearDebugLog();
  relaunch();
  EXPECT_EQ(engine::hostCallbacks().invoke("applovinIdSet", {}), kApplovin);
  EXPECT_EQ(engine::hostCallbacks().invoke("ironSourceIdSet", {}), kIronSource);
  GameApplication::openStorePage();
  const auto& opened =
      dynamic_cast<engine::RecordingLinkOpener&>(engine::services().links()).opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], kLink);

  // The keys must reach the host callbacks only. The log, the analytics names and the dumped
  // globals are searched because each could carry a key out of the game.
  for (const auto& line : engine::debugLogLines()) {
    EXPECT_EQ(line.find(kApplovin), std::string::npos);
    EXPECT_EQ(line.find(kIronSource), std::string::npos);
  }
  for (const auto& r : analytics().records()) {
    EXPECT_EQ(r.name.find(kApplovin), std::string::npos);
    EXPECT_EQ(r.name.find(kIronSource), std::string::npos);
  }
  const std::string state = engine::globals().dump().dump();
  EXPECT_EQ(state.find(kApplovin), std::string::npos);
  EXPECT_EQ(state.find(kIronSource), std::string::npos);
  // setenv changes the whole process, so the settings environment is isolated again before another
  // test in this program launches the game.
  isolateSettingsEnvironment();
}

}  // namespace
