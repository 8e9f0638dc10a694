// The screen kit: the button table's dispatcher, pop-up routing, node tables, the screen base
// and the saved globals written through their one list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/button_table.h"
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/saved_globals.h"
#include "app/touch_router.h"
#include "engine/director.h"
#include "engine/globals_registry.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "tests/common/game/app_fixture.h"

namespace {

// A 40 x 20 box with its centre at `centre` in the scene.
std::shared_ptr<engine::Node> box(engine::Vec2 centre) {
  auto node = engine::Node::create();
  node->setContentSize({40.f, 20.f});
  // With the anchor in the middle the position is the centre: a box at (100, 100) covers x from 80
  // to 120 and y from 90 to 110.
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(centre);
  return node;
}

// Gives each test an empty running scene, a touch lock attached to a node in it, and a list that
// button actions write their names to.
class ScreenKit : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    scene_ = &runEmptyScene();
    auto holder = engine::Node::create();
    // The lock is attached to a node of the scene before a test can arm it.
    lock_.attach(holder.get());
    scene_->addChild(holder);
  }
  // The parent owns the new node, so the raw pointer is valid only as long as the node stays in
  // the tree.
  engine::Node* add(engine::Vec2 centre, engine::Node* parent = nullptr) {
    auto node = box(centre);
    (parent ? parent : scene_)->addChild(node);
    return node.get();
  }
  // Takes all waiting audio events and keeps the started effects. Each call empties the queue, so
  // the next one reports only newer sounds.
  std::vector<std::string> effects() {
    std::vector<std::string> files;
    for (const auto& e : audio().takeEvents())
      if (e.what == "effect-start") files.push_back(e.file);
    return files;
  }
  engine::Scene* scene_ = nullptr;
  TouchLock lock_;
  std::vector<std::string> pressed_;
};

TEST_F(ScreenKit, FirstButtonThatCountsAndIsHitWinsInTableOrder) {
  // This box covers x from 80 to 120 and the next one 90 to 130; the taps below are chosen by
  // these edges.
  engine::Node* under = add({100, 100});
  engine::Node* over = add({110, 100});
  engine::Node* faded = add({100, 100});
  // One step below full opacity is already enough to fail When::opaque.
  faded->setOpacity(254);
  engine::Node* tagged = add({100, 100});
  tagged->setTag(10);
  engine::Node* hidden = add({100, 100});
  hidden->setVisible(false);

  // The first three rows sit right under the taps but do not count at first. They must be passed
  // over and not block the rows behind them.
  ButtonTable table;
  auto named = [this](const char* name) { return [this, name] { pressed_.push_back(name); }; };
  table.add({.node = faded, .action = named("faded"), .counts = When::opaque})
      .add({.node = tagged, .action = named("tagged"), .counts = When::notTagged10})
      .add({.node = hidden, .action = named("hidden"), .counts = When::visible})
      .add({.node = under, .action = named("under")})
      .add({.node = over, .action = named("over")});

  // (105, 100) lies in both boxes: the earlier row wins, and only one button acts.
  table.dispatch({105, 100}, lock_);
  // (125, 100) lies only in the later one.
  table.dispatch({125, 100}, lock_);
  // Outside every box.
  EXPECT_EQ(table.dispatch({300, 300}, lock_), nullptr);
  EXPECT_EQ(pressed_, (std::vector<std::string>{"under", "over"}));

  // Once opaque, the first row counts again and takes the tap before `under`, which covers the
  // same spot.
  faded->setOpacity(255);
  table.dispatch({100, 100}, lock_);
  EXPECT_EQ(pressed_.back(), "faded");
}

TEST_F(ScreenKit, PressPlaysItsSoundArmsTheLockAnimatesThenActs) {
  engine::Node* button = add({100, 100});
  // A scale other than 1 shows that the squeeze is relative: 0.5 * 0.9 = 0.45.
  button->setScale(0.5f);
  int acted = 0;
  ButtonTable table;
  table.add({.node = button, .sound = ButtonSound::file("TapSFX2.mp3"), .lock = 1.0,
             .press = Press::squeeze(0.9f, 0.15), .action = [&] { ++acted; }});

  ASSERT_NE(table.dispatch({100, 100}, lock_), nullptr);
  EXPECT_EQ(effects(), (std::vector<std::string>{"TapSFX2.mp3"}));
  EXPECT_TRUE(lock_.isLocked());
  // The press takes 0.15 s down and 0.15 s back. This is the halfway point, too early for the
  // action.
  stepSeconds(0.15);
  EXPECT_FLOAT_EQ(button->getScaleX(), 0.45f) << "squeezed from its own scale";
  EXPECT_EQ(acted, 0);
  stepSeconds(0.15);
  EXPECT_FLOAT_EQ(button->getScaleX(), 0.5f);
  EXPECT_EQ(acted, 1) << "the action runs when the press animation ends";

  // Still locked: a second tap inside the second is ignored, silently.
  EXPECT_EQ(table.dispatch({100, 100}, lock_), nullptr);
  EXPECT_TRUE(effects().empty());
  // 0.3 s have passed since the first tap, so this reaches the end of the one-second lock.
  stepSeconds(0.7);
  ASSERT_NE(table.dispatch({100, 100}, lock_), nullptr);
  stepSeconds(0.3);
  EXPECT_EQ(acted, 2);
}

TEST_F(ScreenKit, WhatActsAtPressRunsBeforeTheLockIsArmedAndTheAnimation) {
  engine::Node* button = add({100, 100});
  std::vector<std::string> seen;
  ButtonTable table;
  table.add({.node = button, .sound = ButtonSound::file("Tap Button.mp3"),
             .atPress = [&] {
               // Each line records one condition at the moment atPress runs. Together they fix the
               // order: sound, atPress, lock, animation, and the action last.
               seen.push_back(lock_.isLocked() ? "locked" : "free");
               seen.push_back(effects().empty() ? "silent" : "sound");
               seen.push_back(button->getNumberOfRunningActions() ? "animating" : "still");
             },
             .lock = 1.0, .press = Press::squeeze(0.9f, 0.15),
             .action = [&] { seen.push_back("acted"); }});
  table.dispatch({100, 100}, lock_);
  EXPECT_EQ(seen, (std::vector<std::string>{"free", "sound", "still"}));
  EXPECT_TRUE(lock_.isLocked());
  stepSeconds(0.3);
  EXPECT_EQ(seen.back(), "acted");
}

TEST_F(ScreenKit, PressValuesGiveTheirSteps) {
  engine::Node* button = add({100, 100});
  // Unequal scales tell relative from absolute presses. squeeze multiplies the node's own scale,
  // giving 1.8 x 0.9, and returns to 2 x 1. squeezeTo goes to 0.8 on both axes and ends at 1 x 1,
  // whatever the node had. through plays its steps as given.
  button->setScale(2.f, 1.f);
  struct Case {
    Press press;
    std::vector<PressStep> steps;
  };
  const std::vector<Case> cases = {
      {Press::squeeze(0.9f, 0.1), {{1.8f, 0.9f, 0.1}, {2.f, 1.f, 0.1}}},
      {Press::squeezeTo(0.8f, 0.3), {{0.8f, 0.8f, 0.3}, {1.f, 1.f, 0.3}}},
      {Press::through({{0.98f, 1.05f, 0.15}, {1.05f, 0.98f, 0.15}, {1.f, 1.f, 0.2}}),
       {{0.98f, 1.05f, 0.15}, {1.05f, 0.98f, 0.15}, {1.f, 1.f, 0.2}}},
      {Press::none(), {}},
  };
  for (const Case& c : cases) {
    // The steps are worked out from the node's scale at the time of the call, so the node must
    // already have its resting scale.
    const auto steps = c.press.stepsFor(*button);
    ASSERT_EQ(steps.size(), c.steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_FLOAT_EQ(steps[i].scaleX, c.steps[i].scaleX);
      EXPECT_FLOAT_EQ(steps[i].scaleY, c.steps[i].scaleY);
      EXPECT_DOUBLE_EQ(steps[i].seconds, c.steps[i].seconds);
    }
  }
  // No steps: the action runs inside the touch, and no lock is armed without a lock time.
  int acted = 0;
  ButtonTable table;
  // A row with no press given behaves like Press::none, which has no steps to wait for.
  table.add({.node = button, .action = [&] { ++acted; }});
  table.dispatch({100, 100}, lock_);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(lock_.isLocked());
}

TEST_F(ScreenKit, HitsAreTestedInTheButtonsParentSpaceOrAGivenOne) {
  // A panel moved and scaled: its child's box is in the panel's space.
  auto panel = engine::Node::create();
  panel->setPosition(200, 300);
  panel->setScale(2.f);
  scene_->addChild(panel);
  engine::Node* inPanel = add({10, 10}, panel.get());
  // World (220, 320) is (10, 10) in the panel.
  EXPECT_TRUE(hitsNode(*inPanel, nullptr, {220, 320}));
  // The scene point (10, 10) is ((10 - 200) / 2, (10 - 300) / 2) = (-95, -145) in the panel, far
  // outside the box.
  EXPECT_FALSE(hitsNode(*inPanel, nullptr, {10, 10}));
  // Tested in the scene's space instead, the box is where its numbers say in the scene.
  EXPECT_TRUE(hitsNode(*inPanel, scene_, {10, 10}));
}

TEST_F(ScreenKit, RouterSendsATouchToTheOpenPopupOnly) {
  engine::Node* moreApps = add({20, 20});
  engine::Node* mainButton = add({100, 100});
  engine::Node* popupButton = add({100, 100});
  bool settingsOpen = false;
  bool rateOpen = false;
  TouchRouter router;
  auto named = [this](const char* name) { return [this, name] { pressed_.push_back(name); }; };
  // This table is asked before the pop-ups, so its buttons work whatever is open. The main table
  // gets a touch only when no pop-up is open.
  router.always().add({.node = moreApps, .action = named("more apps")});
  // The condition is a function asked at dispatch time, so changing the flag later reroutes
  // touches without rebuilding the table. Pop-ups are asked in the order they were added.
  router.popup([&] { return rateOpen; }).add({.node = popupButton, .action = named("rate")});
  router.popup([&] { return settingsOpen; }).add({.node = popupButton, .action = named("settings")});
  router.main().add({.node = mainButton, .action = named("main")});

  router.dispatch({100, 100}, lock_);
  settingsOpen = true;
  router.dispatch({100, 100}, lock_);
  rateOpen = true;  // the earlier pop-up in the order wins
  router.dispatch({100, 100}, lock_);
  router.dispatch({20, 20}, lock_);  // tested first whatever is open
  EXPECT_TRUE(router.popupOpen());
  rateOpen = settingsOpen = false;
  EXPECT_FALSE(router.popupOpen());
  // An armed lock stops even the table that is otherwise always asked.
  lock_.arm(1.0);
  EXPECT_EQ(router.dispatch({20, 20}, lock_), nullptr) << "nothing while the lock is armed";
  EXPECT_EQ(pressed_, (std::vector<std::string>{"main", "settings", "rate", "more apps"}));
}

TEST_F(ScreenKit, NodeRowsBuildImagesLabelsAndLayersUnderTheirParents) {
  // A real 60 x 30 picture, so that the sprite's size can be seen to come from its file.
  writePng("Panel.png", 60, 30);
  // The fields given decide what a row builds: a picture makes a sprite, text makes a label, and
  // neither makes a plain layer of the visible size. Parents are found by name among the rows,
  // here always one listed earlier.
  const NodeSet nodes = buildNodes(*scene_, {
      {.name = "layer", .position = {5, 6}, .z = 1},
      {.name = "panel", .image = "Panel.png", .parent = "layer", .position = {100, 40},
       .scale = 0.5f, .z = 3, .anchor = {0, 1}, .visible = false},
      {.name = "coins", .text = "120", .font = "FRAHV.TTF", .fontSize = 30.f, .parent = "panel",
       .position = {60, 20}, .scale = 2.f, .scaleY = 3.f, .tag = 7, .opacity = 0},
      {.name = "missing", .image = "NoSuchPicture.png", .parent = "nobody"},
  });
  ASSERT_EQ(nodes.size(), 4u);
  engine::Node* layer = nodes["layer"];
  engine::Sprite* panel = nodes.sprite("panel");
  engine::Label* coins = nodes.label("coins");
  // Stops the test if a lookup gave null, since all three are dereferenced below.
  ASSERT_TRUE(layer && panel && coins);
  EXPECT_EQ(layer->getParent(), scene_);
  EXPECT_EQ(layer->getLocalZOrder(), 1);
  EXPECT_EQ(layer->getContentSize().width, engine::Director::getInstance().getVisibleSize().width);
  EXPECT_EQ(panel->getParent(), layer);
  EXPECT_EQ(panel->getPosition(), (engine::Vec2{100, 40}));
  // Without a scaleY of its own a row uses scale on both axes; the label below sets both and gets
  // 2 x 3.
  EXPECT_FLOAT_EQ(panel->getScaleY(), 0.5f);
  EXPECT_EQ(panel->getLocalZOrder(), 3);
  EXPECT_EQ(panel->getAnchorPoint(), (engine::Vec2{0, 1}));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getContentSize().width, 60.f);
  EXPECT_EQ(coins->getParent(), panel);
  EXPECT_EQ(coins->getString(), "120");
  EXPECT_EQ(coins->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(coins->getScaleX(), 2.f);
  EXPECT_FLOAT_EQ(coins->getScaleY(), 3.f);
  EXPECT_EQ(coins->getTag(), 7);
  // An opacity of 0 is a real value and must not be taken for "not set".
  EXPECT_EQ(coins->getOpacity(), 0);
  // A missing picture is an empty sprite; a parent no row named means the root.
  ASSERT_NE(nodes.sprite("missing"), nullptr);
  EXPECT_FALSE(nodes.sprite("missing")->hasImage());
  EXPECT_EQ(nodes["missing"]->getParent(), scene_);
  // Looking up an unknown name, or asking for the wrong kind of node, gives null and adds nothing
  // to the set.
  EXPECT_EQ(nodes["nobody"], nullptr);
  EXPECT_EQ(nodes.label("panel"), nullptr) << "a sprite is not a label";
}

// A minimal screen for testing the base class: it logs its start, listens for input and notes down
// what reaches it.
class KitScreen : public Screen<KitScreen> {
 public:
  // The name the screen is registered under, created by and reported as.
  static constexpr const char* kClassName = "KitScreen";
  // Runs while the screen is being created, so its log records exist before the scene is ever
  // shown.
  bool init() {
    logScreen("KitScreen", "KitScreenStart");
    listenForTouches();
    listenForBackKey();
    return true;
  }
  // Exposes the counters as JSON, which lets a test read them through the GameScreen base without
  // knowing this type.
  [[nodiscard]] nlohmann::json screenFields() const override {
    return {{"phases", phases}, {"backs", backs}};
  }
  std::string phases;
  int backs = 0;

 private:
  // One letter per event, so the string shows the order of the phases as well as their number.
  void onTouchBegan(const engine::Touch&) override { phases += "b"; }
  void onTouchMoved(const engine::Touch&) override { phases += "m"; }
  void onTouchEnded(const engine::Touch&) override { phases += "e"; }
  void onBackKey() override { ++backs; }
};

TEST_F(ScreenKit, ACentredLayerStandsOnItsCornerAndScalesAboutItsMiddle) {
  // The position given is where the layer's lower left corner stands, although the layer is
  // anchored in its middle. The row builder has to make up for that difference.
  const NodeSet set = buildNodes(*scene_, std::vector<NodeRow>{fullScreenLayerRow("layer", {0, 100}, 1.f, 3)});
  engine::Node* layer = set["layer"];
  EXPECT_EQ(layer->getLocalZOrder(), 3);
  EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (engine::Vec2{0, 100}));
  const engine::Size view = engine::Director::getInstance().getVisibleSize();
  // Half the view plus the corner's offset of 100. A layer scaled about its corner would bring
  // this point nearer to the corner.
  const engine::Vec2 middle{view.width / 2, 100 + view.height / 2};
  layer->setScale(0.5f);
  EXPECT_EQ(layer->convertToWorldSpace({view.width / 2, view.height / 2}), middle);
}

TEST_F(ScreenKit, ATapOnScrolledContentMustLandInTheView) {
  auto view = engine::ScrollView::create({100, 50});
  view->setPosition(20, 30);
  // Kept before the move below, which hands ownership to the parent box.
  engine::ScrollView* v = view.get();
  add({200, 200})->addChild(std::move(view));
  // The parent box is 40 x 20 centred at (200, 200): its space starts at (180, 190).
  EXPECT_TRUE(insideScrollView(*v, {180 + 20, 190 + 30}));
  EXPECT_TRUE(insideScrollView(*v, {180 + 119, 190 + 79}));
  // x = 301 is one unit past the right edge, and in the next line y = 219 is one unit below the
  // bottom.
  EXPECT_FALSE(insideScrollView(*v, {180 + 121, 190 + 50}));
  EXPECT_FALSE(insideScrollView(*v, {180 + 50, 190 + 29}));
}

TEST_F(ScreenKit, ScreenBaseNamesRegistersLogsAndListens) {
  // Registration has to come first, because createScreen finds a screen by its registered name.
  registerScreen<KitScreen>();
  auto scene = createScreen("KitScreen");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->className(), "KitScreen");
  const auto records = analytics().take();
  // One logScreen call leaves two records, the screen view first and then the start event.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, "screen");
  EXPECT_EQ(records[0].name, "KitScreen");
  EXPECT_EQ(records[1].kind, "event");
  EXPECT_EQ(records[1].name, "KitScreenStart");

  auto& director = engine::Director::getInstance();
  director.replaceScene(scene);
  // The replaced scene needs a frame to become the running one before it can receive input.
  stepFrame();
  auto& input = director.getEventDispatcher();
  input.touchBegan({10, 10});
  input.touchMoved({12, 10});
  input.touchEnded({12, 10});
  // A press together with its release must count as one back action, not two.
  input.keyPressed(engine::KeyCode::Back);
  input.keyReleased(engine::KeyCode::Back);
  const auto* screen = dynamic_cast<const GameScreen*>(director.getRunningScene());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->screenFields(), (nlohmann::json{{"phases", "bme"}, {"backs", 1}}));
}

TEST_F(ScreenKit, SavedGlobalsLoadFromTheirKeysAndWriteTogether) {
  // Written straight to the store, so the globals stay unaware until loadSavedGlobals runs.
  store().setInt("TotalCoin", 321);
  store().setBool("isSoundOn", true);
  store().setFloat("SFXSound", 0.25f);
  loadSavedGlobals();
  EXPECT_EQ(TotalCoin, 321);
  EXPECT_TRUE(isSoundOn);
  EXPECT_FLOAT_EQ(SFXSound, 0.25f);
  for (const SavedGlobal& g : savedGlobals()) {
    // Comparing addresses also shows that no key occurs twice: for a second entry with the same
    // key the search could not return both.
    EXPECT_EQ(findSavedGlobal(g.key), &g);
    EXPECT_TRUE(engine::globals().contains(g.key)) << g.key << " is in the registry";
  }

  // Three kinds of entry in one call: a key with a global behind it, a numbered item key and a
  // text. The first must update the store and its global together, or the two would disagree until
  // the next load.
  writeSaved({{"TotalCoin", 21}, {"DressupCoin_3_8", 1}, {"USERNAME", std::string("Mia")}});
  EXPECT_EQ(TotalCoin, 21) << "the mirrored global follows its key";
  EXPECT_EQ(store().getInt("TotalCoin"), 21);
  EXPECT_EQ(store().getInt("DressupCoin_3_8"), 1);
  EXPECT_EQ(store().getString("USERNAME"), "Mia");
}

}  // namespace
