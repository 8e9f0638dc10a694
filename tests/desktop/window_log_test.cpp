// The window game keeping its log (the browser's test mode) answers the driver's `dump log`:
// the same launch under the window's real services lists the same analytics and sounds the
// headless driver lists, each thing once, and the links by their setting only.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/game_window.h"
#include "desktop/window_game.h"
#include "engine/backends/manual_clock.h"
#include "engine/link_opener.h"
#include "engine/services.h"
#include "tests/common/game/driver_script.h"
#include "tools/common/temp_folder.h"

namespace {

class NoLinks : public engine::LinkOpener {
 public:
  void open(const std::string& /*url*/) override {}
};

// The sounds as the log lists them, without the ids a real player numbers its own way.
nlohmann::json sounds(nlohmann::json audio) {
  for (auto& e : audio) e.erase("id");
  return audio;
}

TEST(WindowGameLog, TheWindowGameLogsWhatTheDriverLogsOfTheSameLaunch) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  toolscommon::TempFolder temp{"wardrobe-window-log-test"};
  // The entry loading screen to its end and the main menu's entrance; the window's host is
  // offline, as the driver's answers by default, so no ad changes the way.
  const ScriptResult driver = runScript("wait 70\ndump log\n");
  ASSERT_EQ(driver.status, 0) << driver.err;
  const nlohmann::json expected = driver.lines().at(0);

  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  desktop::DesktopOptions o;
  o.zoom = 0.25f;
  o.softwareRenderer = true;
  o.offline = true;
  o.storePath = (temp.dir() / "saves.sqlite").string();
  desktop::WindowGame game(o, std::make_unique<engine::ManualClock>(1'850'000'000'000));
  game.keepLog();
  std::string why;
  ASSERT_TRUE(game.start(why)) << why;
  game.useLinks(std::make_unique<NoLinks>());
  game.stepFrames(70 * 60);
  const nlohmann::json log = game.takeLog();

  for (const char* list : {"hostCalls", "hostCallbacks", "analytics", "audio", "secondAudio",
                           "links", "debug"}) {
    ASSERT_TRUE(log.contains(list) && log[list].is_array()) << list << " in " << log.dump();
  }
  ASSERT_FALSE(expected["analytics"].empty());
  ASSERT_FALSE(expected["audio"].empty());
  EXPECT_EQ(log["analytics"], expected["analytics"]);
  EXPECT_EQ(sounds(log["audio"]), sounds(expected["audio"]));
  EXPECT_EQ(sounds(log["secondAudio"]), sounds(expected["secondAudio"]));
  EXPECT_EQ(log["hostCalls"], expected["hostCalls"]);
  // The desktop host hands the game its SDK keys at launch, which the driver's host does not.
  EXPECT_EQ(log["hostCallbacks"],
            nlohmann::json::parse(R"([{"args":[],"name":"applovinIdSet"},
                                      {"args":[],"name":"ironSourceIdSet"}])"));

  // A link opened later is listed by its setting, never itself; and nothing is listed twice.
  engine::services().links().open("https://links.invalid/not-a-setting");
  const nlohmann::json next = game.takeLog();
  ASSERT_EQ(next["links"].size(), 1u);
  EXPECT_TRUE(next["links"][0]["setting"].is_null());
  EXPECT_EQ(next.dump().find("links.invalid"), std::string::npos);
  EXPECT_TRUE(next["analytics"].empty());
  EXPECT_TRUE(next["audio"].empty());
}

}  // namespace
