// Saving a look from the window: F6 and the band's button write the look's picture into the
// pictures folder; --look opens the game with a look waiting for the next play screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "desktop/desktop_options.h"
#include "desktop/game_window.h"
#include "desktop/look_saving.h"
#include "desktop/window_game.h"
#include "engine/backends/manual_clock.h"
#include "engine/director.h"
#include "play/look_dressing.h"
#include "script/dress_command.h"
#include "script/look_files.h"
#include "tools/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class LookSavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_PICTURES_DIR", pictures_.c_str(), 1);
    o_.zoom = 0.25f;  // a 270 x 585 picture under a band of 38
    o_.softwareRenderer = true;
    o_.storePath = (dir_ / "saves.sqlite").string();
  }
  void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }

  static void openScreen(desktop::WindowGame& game, const char* name) {
    engine::Director::getInstance().replaceScene(createScreen(name));
    for (int i = 0; i < 60; ++i) game.advance(1.0 / 60.0);
  }
  [[nodiscard]] std::vector<fs::path> saved() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pictures_, ec)) files.push_back(e.path());
    return files;
  }
  // A click on the band's right end, where the window's look button is.
  static SDL_Event bandButtonClick() {
    const int bandWindow = 38;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 270 - 10;
    click.button.y = bandWindow / 2;
    return click;
  }
  static SDL_Event keyDown(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
  }

  // The window game on the dummy display with the options the test has set; null, with the
  // failure reported, when it does not start.
  desktop::WindowGame* startGame() {
    video_.emplace();
    if (!video_->ok()) {
      ADD_FAILURE() << SDL_GetError();
      return nullptr;
    }
    game_ = std::make_unique<desktop::WindowGame>(o_, std::make_unique<engine::ManualClock>());
    std::string why;
    if (!game_->start(why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    return game_.get();
  }

  toolscommon::TempFolder temp_{"wardrobe-look-test"};
  const fs::path dir_ = temp_.dir();
  const fs::path pictures_ = dir_ / "Pictures" / "mine";  // made by the first save
  desktop::DesktopOptions o_;
  std::optional<desktop::SdlVideo> video_;  // outlives the game drawn on it
  std::unique_ptr<desktop::WindowGame> game_;
};

TEST_F(LookSavingTest, TheKeyAndTheBandButtonSaveThePlayScreensLookIntoThePicturesFolder) {
  desktop::WindowGame* started = startGame();
  ASSERT_NE(started, nullptr);
  desktop::WindowGame& game = *started;

  // The entry loading screen shows no look: nothing is written.
  game.handleEvent(keyDown(SDLK_F6));
  EXPECT_TRUE(saved().empty());

  openScreen(game, "PlayArea");
  ASSERT_TRUE(dressItem(2, 7));
  ASSERT_TRUE(dressItem(5, 14));
  const std::string code = lookCode(currentLook());
  game.handleEvent(keyDown(SDLK_F6));
  game.draw();  // the notice over the band
  ASSERT_EQ(saved().size(), 1u);
  const fs::path first = saved().front();
  EXPECT_EQ(first.filename().string().rfind("wardrobe-look-", 0), 0u) << first;
  EXPECT_EQ(first.extension(), ".png");
  const LookRead read = readLookPicture(first.string());
  ASSERT_TRUE(read.items) << read.reason;
  EXPECT_EQ(lookCode(*read.items), code);

  // The button at the band's right end: a click on it saves again, beside the first.
  game.handleEvent(bandButtonClick());
  EXPECT_EQ(saved().size(), 2u);
}

// Where the page around the game has its own button (the web page), the window's band button
// and F6 save nothing.
TEST_F(LookSavingTest, WithoutTheWindowsLookButtonNeitherTheKeyNorTheBandSaves) {
  o_.lookButton = false;
  desktop::WindowGame* started = startGame();
  ASSERT_NE(started, nullptr);
  desktop::WindowGame& game = *started;
  openScreen(game, "PlayArea");
  game.handleEvent(keyDown(SDLK_F6));
  game.handleEvent(bandButtonClick());
  game.draw();
  EXPECT_TRUE(saved().empty());
}

TEST_F(LookSavingTest, ALookTheGameOpensWithIsWornOnTheNextPlayScreen) {
  // A look brought as a code: a dress and a backdrop.
  LookItems items = lookItemsOf(newPlayScreenOutfit());
  items[1] = 6;
  items[2] = items[3] = items[4] = -1;
  items[12] = 3;
  o_.look = lookCode(items);
  desktop::WindowGame* started = startGame();
  ASSERT_NE(started, nullptr);
  desktop::WindowGame& game = *started;
  openScreen(game, "PlayArea");
  EXPECT_EQ(currentLook(), items);
  // Only once: the play screen after it starts new.
  openScreen(game, "PlayArea");
  EXPECT_EQ(currentLook(), lookItemsOf(newPlayScreenOutfit()));
}

TEST_F(LookSavingTest, ABadLookStopsTheStartWithItsReason) {
  o_.look = "WD1-0011";
  desktop::SdlVideo video;
  ASSERT_TRUE(video.ok()) << SDL_GetError();
  desktop::WindowGame game(o_, std::make_unique<engine::ManualClock>());
  std::string why;
  EXPECT_FALSE(game.start(why));
  EXPECT_NE(why.find("--look: a look code has 25 characters"), std::string::npos) << why;
}

TEST(LookSavingNames, DatedNamesAndThePicturesFolder) {
  EXPECT_EQ(desktop::datedLookName(1'798'761'600'000), "wardrobe-look-2027-01-01-000000.png");
  EXPECT_EQ(desktop::datedLookName(1'798'765'296'999), "wardrobe-look-2027-01-01-010136.png");
  setenv("XDG_PICTURES_DIR", "/tmp/somewhere", 1);
  EXPECT_EQ(desktop::picturesFolder(), "/tmp/somewhere");
  unsetenv("XDG_PICTURES_DIR");
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    EXPECT_EQ(desktop::picturesFolder(), (fs::path(home) / "Pictures").string());
  }
}

}  // namespace
