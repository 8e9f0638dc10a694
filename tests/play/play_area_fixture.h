// The play screen as a player meets it: the game launched headless on the generated content,
// the screen opened in battle or single-player mode, and taps on the pictures the player sees.
// Screens the play screen hands over to by name are stood in for when the game has none yet.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "play/outfit_catalog.h"
#include "play/tab_thumbnails.h"
#include "tests/common/game/screen_fixture.h"

// A 1080 x 2340 phone: SX = SY = S = 1, GX = 0, GY = 125.33 (the layout's offset).
inline constexpr float GY = 125.33331f;

class PlayAreaTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    launch();
    standInFor("WinningClass");
    standInFor("LoadingScreen");
  }
  void TearDown() override {
    engine::Director::getInstance().resume();
    ScreenTest::TearDown();
  }

  // Opens the screen in battle mode; with `untilDressing`, also waits out the opening (the
  // 3 s touch lock), by which time the countdown has ticked twice.
  void openBattle(bool untilDressing = true) {
    Playsingal = false;
    openScreen("PlayArea");
    if (untilDressing) stepSeconds(3.0);
  }
  // Opens the screen in single-player mode; with `untilDressing`, also closes the info
  // pop-up and waits out the opening.
  void openSinglePlayer(bool untilDressing = true) {
    Playsingal = true;
    openScreen("PlayArea");
    if (!untilDressing) return;
    stepSeconds(2.8);  // info opens after 1 s; its close button shows 1.8 s later
    EXPECT_TRUE(tapImage("InfoCloseBtn.png"));
    stepSeconds(0.5 + 3.0);
  }

  nlohmann::json fields() { return screenFields(); }

  // The first node of that name in the running scene.
  engine::Node* node(const std::string& name) {
    engine::Scene* scene = runningScene();
    return scene ? find(*scene, name) : nullptr;
  }
  engine::Sprite* sprite(const std::string& name) { return dynamic_cast<engine::Sprite*>(node(name)); }

  // The category's thumbnail on the tab shown, by its picture in the normal look, dragged
  // into view first.
  bool tapThumbnail(int category) {
    const CategoryInfo& info = categoryInfo(category);
    return tapInView(thumbnailPicture(info.tab, info.thumbnail, 2));
  }
  // Taps the thumbnail and waits until the item strip has rolled back and answers touches.
  void chooseCategory(int category) {
    ASSERT_TRUE(tapThumbnail(category)) << "thumbnail of category " << category;
    stepSeconds(1.4);
  }
  // The item's icon on the shown strip, dragged into view first.
  bool tapItem(int category, int item) { return tapInView(itemStripIcon(category, item)); }

  // Drags the scroll view that shows `image` until the picture is well inside the view, then
  // taps it, as a player does with a picture scrolled out of sight.
  bool tapInView(const std::string& image) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      auto shown = visibleImages(image);
      if (shown.empty()) return false;
      engine::Node* picture = shown.front();
      engine::Node* view = picture->getParent();
      while (view && view->kind() != engine::NodeKind::ScrollView) view = view->getParent();
      const engine::Size s = picture->getContentSize();
      const engine::Vec2 centre = picture->convertToWorldSpace({s.width / 2, s.height / 2});
      if (!view) {
        tap(centre);
        return true;
      }
      auto& scroll = static_cast<engine::ScrollView&>(*view);
      const engine::Vec2 lo = scroll.convertToWorldSpace({0, 0});
      const engine::Vec2 hi = scroll.convertToWorldSpace({scroll.getViewSize().width, scroll.getViewSize().height});
      const bool horizontal = scroll.getDirection() == engine::ScrollDirection::Horizontal;
      const float at = horizontal ? centre.x : centre.y;
      const float from = horizontal ? lo.x : lo.y;
      const float to = horizontal ? hi.x : hi.y;
      // Half the picture inside the view is enough for its centre to be tapped.
      const float margin = (horizontal ? s.width * picture->getScaleX() : s.height * picture->getScaleY()) * 0.5f;
      if (at > from + margin && at < to - margin) {
        tap(centre);
        return true;
      }
      // Drag the content towards the middle, from inside the view.
      const float middle = (from + to) * 0.5f;
      const float step = std::clamp(middle - at, -(to - from) * 0.8f, (to - from) * 0.8f);
      const float start = middle - step * 0.5f;
      const engine::Vec2 a = horizontal ? engine::Vec2{start, centre.y} : engine::Vec2{centre.x, start};
      const engine::Vec2 b = horizontal ? engine::Vec2{start + step, centre.y} : engine::Vec2{centre.x, start + step};
      auto& input = engine::Director::getInstance().getEventDispatcher();
      input.touchBegan(a);
      input.touchMoved({(a.x + b.x) / 2, (a.y + b.y) / 2});
      input.touchMoved(b);
      input.touchEnded(b);
      stepFrame();
    }
    return false;
  }
  // Puts an item on as a player does: category, then item, then the animations run out.
  void wear(int category, int item) {
    if (fields()["currentCategory"] != category) chooseCategory(category);
    ASSERT_TRUE(tapItem(category, item)) << "item " << category << "/" << item;
    stepSeconds(1.6);
  }

  [[nodiscard]] float scaleOf(const std::string& name) {
    engine::Node* n = node(name);
    return n ? n->getScaleX() : -1.f;
  }
  // Forgets the sounds so far.
  void clearSounds() { audio().takeEvents(); }
  [[nodiscard]] std::vector<std::string> effects() {
    std::vector<std::string> files;
    for (const auto& e : audio().takeEvents()) {
      if (e.what == "effect-start") files.push_back(e.file);
    }
    return files;
  }
  [[nodiscard]] static bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

 private:
  static engine::Node* find(engine::Node& root, const std::string& name) {
    if (root.getName() == name) return &root;
    for (const auto& child : root.getChildren()) {
      if (engine::Node* hit = find(*child, name)) return hit;
    }
    return nullptr;
  }
};
