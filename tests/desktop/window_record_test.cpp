// A game played through the window's input path (synthetic SDL events under SDL's dummy video
// driver, with the wall clock moved by hand) is recorded as a driver script; the driver replays
// it to the very state the recording ended in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/host_classes.h"
#include "desktop/frame_clock.h"
#include "desktop/game_window.h"
#include "desktop/window_game.h"
#include "desktop/window_replay.h"
#include "engine/backends/manual_clock.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/host_bridge.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "engine/services.h"
#include "script/recording_header.h"
#include "script/script_file.h"
#include "tools/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Hears everything a player can do and saves each event with the frame and the wall time it
// came at and what the host answered then, so the final state shows whether a replay gave
// the game the same input at the same moments. Attached right after the launch, in the
// recorded game and in its replay alike.
void attachProbe() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  ASSERT_NE(scene, nullptr);
  auto note = [](const std::string& what) {
    auto& store = engine::services().store();
    const int n = store.getInt("probe_count");
    const std::string answers =
        engine::hostCallString(kHostActivityClass, "isLoadinterstitialAd", "()Ljava/lang/String;") +
        "/" + (engine::hostCallBool(kHostActivityClass, "NetworkisConnected", "()Z") ? "on" : "off") +
        "/" + engine::hostCallString(kHostActivityClass, "noSuchMethod", "()Ljava/lang/String;");
    store.setString("probe_" + std::to_string(100 + n),
                    what + " frame " +
                        std::to_string(engine::Director::getInstance().frameCount()) + " clock " +
                        std::to_string(engine::services().clock().nowMillis()) + " " + answers);
    store.setInt("probe_count", n + 1);
    store.flush();
  };
  // The first screen's own listeners go: its back key would quit the game, and the probe is
  // to hear every touch and key itself.
  engine::Director::getInstance().getEventDispatcher().removeListenersFor(scene);
  auto probe = engine::Node::create();
  scene->addChild(probe, 1000);
  const auto at = [](const engine::Touch& t) {
    std::ostringstream s;
    s.precision(9);
    s << t.location.x << "," << t.location.y;
    return s.str();
  };
  engine::TouchListener touch;
  touch.onBegan = [=](const engine::Touch& t) {
    note("began " + at(t));
    return true;
  };
  touch.onMoved = [=](const engine::Touch& t) { note("moved " + at(t)); };
  touch.onEnded = [=](const engine::Touch& t) { note("ended " + at(t)); };
  touch.onCancelled = [=](const engine::Touch& t) { note("cancelled " + at(t)); };
  touch.swallow = false;
  auto& input = engine::Director::getInstance().getEventDispatcher();
  input.addTouchListener(probe.get(), touch);
  engine::KeyListener keys;
  keys.onPressed = [=](engine::KeyCode k) {
    note("pressed " + std::to_string(static_cast<int>(k)));
    // The back key asks for an interstitial: the host shows it over the game.
    if (k == engine::KeyCode::Back) engine::hostCallVoid(kHostActivityClass, "interstitialAd", "()V");
  };
  keys.onReleased = [=](engine::KeyCode k) { note("released " + std::to_string(static_cast<int>(k))); };
  input.addKeyListener(probe.get(), keys);
  // The player's name field; a tap on it opens the keyboard.
  auto box = engine::EditBox::create({200.f, 40.f});
  box->setPosition(320.f, 60.f);
  engine::EditBoxDelegate d;
  d.textChanged = [=](const std::string& text) { note("typed " + text); };
  box->setDelegate(d);
  scene->addChild(box, 1000);
}

class WindowRecordTest : public ::testing::Test {
 protected:
  // The band above the game's picture at a quarter of a 1080-pixel-wide phone: one banner of
  // 150 device pixels.
  static constexpr int kBand = 38;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
  }
  static SDL_Event text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
    return e;
  }
  static SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  }

  toolscommon::TempFolder temp_{"wardrobe-replay-test"};
  const fs::path dir_ = temp_.dir();
};

TEST_F(WindowRecordTest, AGamePlayedInTheWindowReplaysInTheDriverToTheRecordedState) {
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  const std::string script = (dir_ / "game.txt").string();
  desktop::DesktopOptions o;
  o.zoom = 0.25f;  // a 270 x 585 picture under a band of 38 for the top banners
  o.softwareRenderer = true;
  o.seed = 31;
  o.storePath = (dir_ / "saves.sqlite").string();
  o.recordPath = script;
  {
    // Weeks of play already saved: the recording starts from this save, not a fresh one.
    auto store = engine::openSqliteStore(o.storePath);
    store->setBool("isGameLaunchFirstTime1", true);
    store->setInt("TotalCoin", 2750);
    store->setString("USERNAME", "Zo\xC3\xAB" "2024");
    store->flush();
  }

  auto wall = std::make_unique<engine::ManualClock>(1'850'000'000'123);
  engine::ManualClock* clock = wall.get();
  {
    desktop::WindowGame game(o, std::move(wall));
    std::string why;
    ASSERT_TRUE(game.start(why)) << why;
    attachProbe();
    int passes = 0;
    // One pass of the window loop: the events, then the frames of `ms` real milliseconds.
    auto pass = [&](std::initializer_list<SDL_Event> events, int ms) {
      for (SDL_Event e : events) SDL_PushEvent(&e);
      SDL_Event e;
      while (SDL_PollEvent(&e) != 0) game.handleEvent(e);
      clock->advance(ms);
      game.advance(ms / 1000.0);
      if (++passes % 10 == 0) game.draw();  // drawing runs at its own rate
    };
    for (int i = 0; i < 30; ++i) pass({}, 16);  // uneven real frames: the accumulator evens them
    pass({mouse(SDL_MOUSEBUTTONDOWN, 135, kBand + 300)}, 17);
    for (int i = 0; i < 5; ++i) pass({mouse(SDL_MOUSEMOTION, 135 + 7 * i, kBand + 300 - 3 * i)}, 16);
    pass({mouse(SDL_MOUSEBUTTONUP, 170, kBand + 285)}, 40);
    pass({mouse(SDL_MOUSEBUTTONDOWN, 135, kBand + 560), mouse(SDL_MOUSEBUTTONUP, 135, kBand + 560)}, 16);
    pass({text("Ann"), text("\xC3\xA9"), key(SDL_KEYDOWN, SDLK_BACKSPACE),
          key(SDL_KEYUP, SDLK_BACKSPACE)}, 16);
    for (int i = 0; i < 200; ++i) pass({}, 17);  // the interstitial loads; the answers change
    pass({key(SDL_KEYDOWN, SDLK_F5)}, 16);        // the network goes off
    pass({mouse(SDL_MOUSEBUTTONDOWN, 20, kBand + 500)}, 16);
    pass({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, 16);  // the touch is cancelled
    clock->advance(90'000);                                // a minute and a half away
    pass({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, 16);
    pass({key(SDL_KEYDOWN, SDLK_F5), key(SDL_KEYDOWN, SDLK_RETURN)}, 33);  // done typing
    pass({key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_ESCAPE)}, 16);
    pass({key(SDL_KEYUP, SDLK_ESCAPE)}, 16);
    for (int i = 0; i < 30; ++i) pass({}, 16);
    // The interstitial is up: a tap on it is the host's, and so is its close button.
    pass({mouse(SDL_MOUSEBUTTONDOWN, 40, kBand + 100), mouse(SDL_MOUSEBUTTONUP, 40, kBand + 100)}, 16);
    pass({mouse(SDL_MOUSEBUTTONDOWN, 135, kBand + 347), mouse(SDL_MOUSEBUTTONUP, 135, kBand + 347)}, 16);
    for (int i = 0; i < 20; ++i) pass({}, 16);
    ASSERT_TRUE(game.running());
    game.close();
    game.finish();
  }

  std::ifstream in(script, std::ios::binary);
  const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* line :
       {"# seed 31\n", "# clock 1850000000123\n", "# save game.txt.save.sqlite\n",
        "\nanswer isLoadinterstitialAd NO\n", "\nanswer noSuchMethod missing\n",
        "\ndown ", "\nmove ", "\nup ", "\ntext Ann\n", "\nkey backspace down\n",
        "\nanswer isLoadinterstitialAd YES\n", "\nanswer NetworkisConnected false\n",
        "\nbackground\n", "\nclock 90.", "\nforeground\n", "\nkey back down\n", "\nkey back up\n",
        "\nkey enter down\n", "\nhost bannerAdScaleGet 1 ", "\nhost adViewWillPresentScreen 2\n",
        "\nhost fulladCloseAnroid\n",
        "\n# final state {"}) {
    EXPECT_NE(recorded.find(line), std::string::npos) << "no line " << line << " in\n" << recorded;
  }

  ScriptRunOptions replay;
  replay.check = true;
  replay.launched = [](HeadlessSession&) { attachProbe(); };
  std::ifstream again(script, std::ios::binary);
  std::ostringstream out, err;
  EXPECT_EQ(runScriptStream(again, script, replay, out, err), 0) << err.str();

  // The check is not blind: the state it compared holds what the probe saw.
  RecordingReader reader;
  std::istringstream lines(recorded);
  for (std::string line; std::getline(lines, line);) reader.readLine(line);
  ASSERT_TRUE(reader.finalState());
  const auto& store = (*reader.finalState())["store"];
  EXPECT_EQ(store["TotalCoin"]["value"], 2750);
  EXPECT_GE(store["probe_count"]["value"].get<int>(), 14);
  EXPECT_NE(store["probe_100"]["value"].get<std::string>().find("began"), std::string::npos);
  EXPECT_NE(recorded.find("typed Ann\xC3\xA9 frame"), std::string::npos) << "typed text reached the field";
  std::size_t downs = 0;
  for (auto at = recorded.find("\ndown "); at != std::string::npos; at = recorded.find("\ndown ", at + 1)) {
    ++downs;
  }
  EXPECT_EQ(downs, 3u) << "taps on the host's interstitial are not the game's";
  EXPECT_NE((*reader.finalState())["globals"]["admobBannerHeight"], 0.0);
}

TEST_F(WindowRecordTest, ARecordingReplaysInTheWindowAndItsEndIsCompared) {
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  desktop::DesktopOptions o;
  o.zoom = 0.2f;
  o.softwareRenderer = true;
  o.storePath = (dir_ / "saves.sqlite").string();
  o.recordPath = (dir_ / "short.txt").string();
  {
    desktop::WindowGame game(o, std::make_unique<engine::ManualClock>());
    std::string why;
    ASSERT_TRUE(game.start(why)) << why;
    for (int i = 0; i < 40; ++i) game.advance(1.0 / 60.0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    game.handleEvent(quit);  // the window closes
    EXPECT_FALSE(game.running());
  }  // the game ends with its window: the recording gets its final state

  desktop::DesktopOptions replay = o;
  replay.recordPath.clear();
  replay.replayPath = o.recordPath;
  int frames = 0;
  EXPECT_EQ(desktop::runWindowReplay(replay, [&](double) { ++frames; }), 0);
  EXPECT_EQ(frames, 40) << "every recorded frame is shown";

  // A recording whose end the replay does not reach is reported.
  std::ifstream in(o.recordPath, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto coins = text.find("\"TotalCoin\":{\"type\":\"int\",\"value\":1000}");
  ASSERT_NE(coins, std::string::npos);
  text.replace(text.find("1000", coins), 4, "1001");
  std::ofstream(o.recordPath, std::ios::binary | std::ios::trunc) << text;
  EXPECT_EQ(desktop::runWindowReplay(replay, [](double) {}), 1);
}

TEST_F(WindowRecordTest, TheTopBannerHasABandOfItsOwnAboveTheGamesPicture) {
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  desktop::DesktopOptions o;
  o.zoom = 0.25f;
  o.softwareRenderer = true;
  o.storePath = (dir_ / "saves.sqlite").string();
  o.recordPath = (dir_ / "band.txt").string();
  auto wall = std::make_unique<engine::ManualClock>();
  engine::ManualClock* clock = wall.get();
  {
    desktop::WindowGame game(o, std::move(wall));
    std::string why;
    ASSERT_TRUE(game.start(why)) << why;
    attachProbe();
    auto pass = [&](std::initializer_list<SDL_Event> events) {
      for (SDL_Event e : events) SDL_PushEvent(&e);
      SDL_Event e;
      while (SDL_PollEvent(&e) != 0) game.handleEvent(e);
      clock->advance(17);
      game.advance(1.0 / 60.0);
    };
    for (int i = 0; i < 260; ++i) pass({});  // the first network's banner is up
    auto& store = engine::services().store();

    // Drawn in the band, which the game's picture starts below.
    game.draw();
    SDL_Renderer* r = game.window().renderer();
    SDL_RenderSetViewport(r, nullptr);  // pixels of the whole window
    auto pixel = [&](int x, int y) {
      Uint32 argb = 0;
      const SDL_Rect one{x, y, 1, 1};
      EXPECT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
      return argb & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(5, 2), 0x2E7D32u);
    EXPECT_EQ(pixel(5, kBand - 1), 0x2E7D32u);
    EXPECT_NE(pixel(5, kBand), 0x2E7D32u);

    // A click in the band is the banner's, not the game's.
    pass({mouse(SDL_MOUSEBUTTONDOWN, 135, 10), mouse(SDL_MOUSEBUTTONUP, 135, 10)});
    pass({});
    EXPECT_EQ(store.getInt("probe_count"), 0);
    // The picture's top row is the game's: its top bar no longer lies under the banner.
    pass({mouse(SDL_MOUSEBUTTONDOWN, 135, kBand), mouse(SDL_MOUSEBUTTONUP, 135, kBand)});
    pass({});
    ASSERT_EQ(store.getInt("probe_count"), 2);
    const std::string began = store.getString("probe_100");
    const auto comma = began.find(',');
    ASSERT_NE(comma, std::string::npos) << began;
    // Row 0 of a 585-row picture of a world 1386.67 units tall.
    EXPECT_NEAR(std::stof(began.substr(comma + 1)), 1386.67f * (1.f - 0.5f / 585.f), 0.05f) << began;
    game.close();
    game.finish();
  }
  std::ifstream in(o.recordPath, std::ios::binary);
  const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t clicks = 0;
  for (auto at = recorded.find("\nhost adViewWillPresentScreen 1\n"); at != std::string::npos;
       at = recorded.find("\nhost adViewWillPresentScreen 1\n", at + 1)) {
    ++clicks;
  }
  EXPECT_EQ(clicks, 1u) << recorded;
}

TEST(FrameClock, StepsWholeFramesOfRealTimeAndDropsAStall) {
  struct Case {
    const char* name;
    std::vector<double> real;  // seconds per call
    std::vector<int> frames;
  };
  const double f = 1.0 / 60.0;
  const std::vector<Case> cases = {
      {"one frame a call", {f, f, f}, {1, 1, 1}},
      {"measured a hair short", {0.016666, 0.016666}, {1, 1}},
      {"fast drawing owes a frame every other call", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
      {"slow drawing steps two", {2 * f, 2.5 * f, 1.5 * f}, {2, 2, 2}},
      {"a stall steps at most five and forgets the rest", {1.0, f}, {5, 1}},
      {"time standing still or going back", {0.0, -1.0, f}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop::FrameClock clock;
    std::vector<int> got;
    for (double s : c.real) got.push_back(clock.advance(s));
    EXPECT_EQ(got, c.frames);
  }
}

}  // namespace
