// A launched game on the shared headless fixture: memory store (or one the test installs),
// scripted host, headless audio, recording analytics and a manual wall clock. It launches
// through the driver's HeadlessSession, on the services the fixture installed, seed 7. Settings
// come from no file and no environment unless the test says so.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/game_application.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/backends/headless_audio.h"
#include "engine/backends/manual_clock.h"
#include "engine/backends/recording_analytics.h"
#include "engine/backends/scripted_host.h"
#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "script/headless_session.h"
#include "tests/common/headless_fixture.h"

class AppTest : public wardrobe::test::HeadlessFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Launches on the installed store with the director's frame size set to `window`.
  void launch(engine::Size window = {1080.f, 2340.f});
  // As the driver's relaunch: the process state is reset, the store and clock stay.
  void relaunch();
  void stepFrame() { stepFrames(1); }

  engine::ScriptedHost& host();
  engine::HeadlessAudio& audio();
  engine::RecordingAnalytics& analytics();
  engine::ManualClock& clock();
  engine::KeyValueStore& store();
  engine::Scene* runningScene();
  GameApplication& app() { return session_->application(); }

 private:
  std::optional<HeadlessSession> session_;
};

// Points the settings at `path` (nothing there: no settings) and clears the key overrides.
void isolateSettingsEnvironment(const std::string& path = "/nonexistent/wardrobe-settings.json");
