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
  engine::rng().seed(7);
  setGameSettings({});
}

void AppTest::TearDown() {
  app_.reset();
  HeadlessFixture::TearDown();
  unsetenv("WARDROBE_SETTINGS");
}

void AppTest::launch(engine::Size window) {
  window_ = window;
  engine::Director::getInstance().setFrameSize(window);
  app_ = std::make_unique<GameApplication>();
  ASSERT_TRUE(app_->applicationDidFinishLaunching());
  stepFrame();  // the first scene takes over
}

void AppTest::relaunch() {
  app_.reset();
  engine::resetProcessState();
  launch(window_);
}

engine::ScriptedHost& AppTest::host() {
  return engine::installedAs<engine::ScriptedHost>(engine::services().host());
}
engine::HeadlessAudio& AppTest::audio() {
  return engine::installedAs<engine::HeadlessAudio>(engine::services().audio());
}
engine::RecordingAnalytics& AppTest::analytics() {
  return engine::installedAs<engine::RecordingAnalytics>(engine::services().analytics());
}
engine::ManualClock& AppTest::clock() {
  return engine::installedAs<engine::ManualClock>(engine::services().clock());
}
engine::KeyValueStore& AppTest::store() { return engine::services().store(); }
engine::Scene* AppTest::runningScene() {
  return engine::Director::getInstance().getRunningScene();
}
