/*
 * Puts a game session on top of the headless fixture. SetUp isolates the settings, registers the
 * globals, lets the base fixture install its services and only then creates the session; a test
 * next calls launch(), and relaunch() if it needs one. The accessors reach the fakes through that
 * session or through the engine's services, so they work only between SetUp and TearDown.
 */
#include "tests/common/game/app_fixture.h"

#include <cstdlib>

#include "ads/ad_globals.h"
#include "ads/crosslyn.h"
#include "app/game_globals.h"
#include "app/settings.h"
#include "engine/backends/headless_audio.h"
#include "engine/backends/manual_clock.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/scripted_host.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/services.h"

void isolateSettingsEnvironment(const std::string& path) {
  // The final 1 overwrites a value inherited from the shell that runs the tests.
  setenv("WARDROBE_SETTINGS", path.c_str(), 1);
  unsetenv("WARDROBE_APPLOVIN_KEY");
  unsetenv("WARDROBE_IRONSOURCE_KEY");
  unsetenv("WARDROBE_STORE_LINK");
}

void AppTest::SetUp() {
  isolateSettingsEnvironment();
  // Before the first reset, so the registry keeps the globals' initial values.
  registerGameGlobals();
  registerAdGlobals();
  HeadlessFixture::SetUp();
  session_.emplace(SessionOptions{.seed = 7, .onInstalledServices = true});
  setGameSettings({});
}

void AppTest::TearDown() {
  // Reverse order of SetUp: the session goes before the base fixture resets the services it runs
  // on.
  session_.reset();
  HeadlessFixture::TearDown();
  unsetenv("WARDROBE_SETTINGS");
}

void AppTest::launch(engine::Size window) {
  session_->resize(window);
  ASSERT_TRUE(session_->launch());
}

void AppTest::relaunch() { ASSERT_TRUE(session_->relaunch()); }

engine::ScriptedHost& AppTest::host() {
  return engine::installedAs<engine::ScriptedHost>(engine::services().host());
}
engine::HeadlessAudio& AppTest::audio() { return session_->audio(); }
engine::RecordingAnalytics& AppTest::analytics() { return session_->analytics(); }
engine::ManualClock& AppTest::clock() { return session_->clock(); }
engine::KeyValueStore& AppTest::store() { return engine::services().store(); }
engine::Scene* AppTest::runningScene() {
  return engine::Director::getInstance().getRunningScene();
}
