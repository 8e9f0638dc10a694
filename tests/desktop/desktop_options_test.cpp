// The window's command line and where the saves go.
#include <gtest/gtest.h>

#include <map>

#include "desktop/desktop_options.h"
#include "desktop/save_location.h"
#include "desktop/window_mapping.h"

namespace {

TEST(DesktopOptions, ReadsTheWindowZoomAndStore) {
  desktop::DesktopOptions o;
  ASSERT_EQ(desktop::parseDesktopOptions({"--window", "720x1600", "--zoom", "0.5", "--store",
                                          "/tmp/s.sqlite", "--offline"},
                                         o),
            std::nullopt);
  EXPECT_EQ(o.windowW, 720);
  EXPECT_EQ(o.windowH, 1600);
  EXPECT_FLOAT_EQ(desktop::fitZoom(o, 100, 100), 0.5f);  // a given zoom wins
  EXPECT_EQ(o.storePath, "/tmp/s.sqlite");
  EXPECT_TRUE(o.offline);

  desktop::DesktopOptions d;
  ASSERT_EQ(desktop::parseDesktopOptions({}, d), std::nullopt);
  EXPECT_EQ(d.windowW, 1080);
  EXPECT_EQ(d.windowH, 2340);
  // Without a zoom the window fits the desktop, never larger than the phone's pixels.
  EXPECT_FLOAT_EQ(desktop::fitZoom(d, 1920, 1170), 0.5f);
  EXPECT_FLOAT_EQ(desktop::fitZoom(d, 4000, 4000), 1.f);
}

TEST(DesktopOptions, ReadsTheSeedAndTheFilesOfRecordingsAndSaves) {
  desktop::DesktopOptions o;
  ASSERT_EQ(desktop::parseDesktopOptions({"--seed", "77", "--record", "game.txt"}, o),
            std::nullopt);
  EXPECT_EQ(o.seed, 77u);
  EXPECT_EQ(o.recordPath, "game.txt");
  EXPECT_FALSE(o.unpaced);
  desktop::DesktopOptions r;
  ASSERT_EQ(desktop::parseDesktopOptions({"--replay", "game.txt", "--unpaced"}, r), std::nullopt);
  EXPECT_TRUE(r.unpaced);
  desktop::DesktopOptions e;
  ASSERT_EQ(desktop::parseDesktopOptions({"--export-save", "save.json"}, e), std::nullopt);
  EXPECT_EQ(e.exportPath, "save.json");
  EXPECT_EQ(e.seed, 1u);
}

TEST(DesktopOptions, RefusesBadArguments) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--window"}, {"--window", "1080"}, {"--window", "0x100"}, {"--window", "-5x100"},
           {"--window", "99999x100"}, {"--window", "1080x2340junk"}, {"--zoom", "0"},
           {"--zoom", "nan"}, {"--zoom", "5"}, {"--store"}, {"--store", ""}, {"--bogus"},
           {"--seed", "x"}, {"--seed", "-1"}, {"--seed"}, {"--record"}, {"--import-save", ""},
           {"--replay", "a", "--export-save", "b"}, {"--record", "a", "--replay", "b"},
           {"--unpaced"}, {"--record", "a", "--unpaced"}}) {
    desktop::DesktopOptions o;
    EXPECT_NE(desktop::parseDesktopOptions(args, o), std::nullopt) << args[0];
  }
}

TEST(SaveLocation, FollowsTheDataHomeAndFallsBackToHome) {
  using Env = std::map<std::string, std::string>;
  const auto folder = [](const Env& env) {
    return desktop::defaultSaveFolder([&](const std::string& k) -> std::optional<std::string> {
      auto it = env.find(k);
      if (it == env.end()) return std::nullopt;
      return it->second;
    });
  };
  EXPECT_EQ(folder({{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}), "/data/wardrobe-duel");
  EXPECT_EQ(folder({{"HOME", "/home/p"}}), "/home/p/.local/share/wardrobe-duel");
  // A relative or empty data home is not a base folder.
  EXPECT_EQ(folder({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}}),
            "/home/p/.local/share/wardrobe-duel");
  EXPECT_EQ(folder({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}),
            "/home/p/.local/share/wardrobe-duel");
  EXPECT_EQ(folder({}), "");
}

TEST(WindowMapping, MousePixelsBecomeWorldPointsWithTheOriginBottomLeft) {
  // A 1080 x 2340 phone shown at a third of its size; the world is 640 x 1386.67 units.
  const engine::Size world(640.f, 1386.6667f);
  struct Case {
    int x, y;
    engine::Vec2 want;
  };
  const Case cases[] = {
      {0, 779, {0.89f, 0.89f}},           // bottom-left pixel
      {359, 0, {639.11f, 1385.78f}},      // top-right pixel
      {180, 390, {320.89f, 692.44f}},     // the middle
  };
  for (const Case& c : cases) {
    const engine::Vec2 p = desktop::windowToWorld(c.x, c.y, {360, 780, 0}, world);
    EXPECT_NEAR(p.x, c.want.x, 0.05f) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.want.y, 0.05f) << c.x << "," << c.y;
  }
  // The host's panels are in phone pixels, y down.
  const engine::Vec2 d = desktop::windowToDevice(180, 10, {360, 780, 0}, engine::Size(1080, 2340));
  EXPECT_NEAR(d.x, 541.5f, 0.01f);
  EXPECT_NEAR(d.y, 31.5f, 0.01f);
}

TEST(WindowMapping, TheBandAboveThePictureIsLeftOutOfTheGamesWorld) {
  // The same picture under a band of 50 window pixels for banners 150 device pixels tall.
  const desktop::WindowSplit w{360, 830, 50};
  const engine::Size world(640.f, 1386.6667f);
  EXPECT_TRUE(desktop::inBand(0, w));
  EXPECT_TRUE(desktop::inBand(49, w));
  EXPECT_FALSE(desktop::inBand(50, w));
  struct Case {
    int x, y;
    engine::Vec2 world, device;
  };
  const Case cases[] = {
      {0, 829, {0.89f, 0.89f}, {1.5f, 2338.5f}},             // bottom-left pixel
      {359, 50, {639.11f, 1385.78f}, {1078.5f, 1.5f}},       // the picture's top-right pixel
      {180, 440, {320.89f, 692.44f}, {541.5f, 1171.5f}},     // the middle
  };
  for (const Case& c : cases) {
    const engine::Vec2 p = desktop::windowToWorld(c.x, c.y, w, world);
    EXPECT_NEAR(p.x, c.world.x, 0.05f) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.world.y, 0.05f) << c.x << "," << c.y;
    const engine::Vec2 d = desktop::windowToDevice(c.x, c.y, w, engine::Size(1080, 2340));
    EXPECT_NEAR(d.x, c.device.x, 0.01f) << c.x << "," << c.y;
    EXPECT_NEAR(d.y, c.device.y, 0.01f) << c.x << "," << c.y;
  }
  // The band's own pixels: the phone's width, one banner tall.
  const engine::Vec2 b = desktop::windowToBand(180, 49, w, engine::Size(1080, 150));
  EXPECT_NEAR(b.x, 541.5f, 0.01f);
  EXPECT_NEAR(b.y, 148.5f, 0.01f);
}

}  // namespace
