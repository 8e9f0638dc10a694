// Scene changes between frames, the visible size under both fitting policies, and the frame's
// order of work (host callbacks first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "tests/common/headless_fixture.h"

namespace {

using namespace engine;

// A scene that writes its entering and leaving into a shared journal.
class JournalScene : public Scene {
 public:
  // The journal is kept by reference and is written to even by the destructor, so it must outlive
  // every scene made with it.
  JournalScene(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void onEnter() override {
    Scene::onEnter();
    journal_.push_back("enter " + name_);
  }
  void onExit() override {
    // Written before the base class leaves, as the entering is written after the base class has
    // entered.
    journal_.push_back("exit " + name_);
    Scene::onExit();
  }
  // Marks the moment the last reference is dropped, which lets a test tell a scene that was
  // released from one that only left the screen.
  ~JournalScene() override { journal_.push_back("gone " + name_); }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

class CoreDirector : public wardrobe::test::HeadlessFixture {
 protected:
  // The caller gets the only reference. A scene passed straight on to the director is therefore
  // destroyed as soon as the director lets go of it.
  std::shared_ptr<JournalScene> scene(const std::string& name) {
    return std::make_shared<JournalScene>(name, journal_);
  }
  std::vector<std::string> journal_;
  Director& director_ = Director::getInstance();
};

using Strings = std::vector<std::string>;

TEST_F(CoreDirector, ReplaceTakesEffectOnTheNextFrameAndReleasesTheOldScene) {
  director_.runWithScene(scene("menu"));
  // The first scene enters at once, without a frame being stepped.
  EXPECT_EQ(journal_, Strings{"enter menu"});
  director_.replaceScene(scene("level"));
  EXPECT_EQ(director_.getRunningScene()->getName(), "");  // still the menu this frame
  EXPECT_EQ(journal_.size(), 1u);
  stepFrames(1);
  // The old scene is destroyed before the new one enters, so the two are never active together.
  EXPECT_EQ(journal_, (Strings{"enter menu", "exit menu", "gone menu", "enter level"}));
  EXPECT_EQ(director_.sceneStackDepth(), 1u);
}

TEST_F(CoreDirector, PushKeepsTheSceneBelowAndPopReturnsToIt) {
  director_.runWithScene(scene("level"));
  director_.pushScene(scene("profile"));
  stepFrames(1);
  EXPECT_EQ(director_.sceneStackDepth(), 2u);
  director_.popScene();
  stepFrames(1);
  // Level leaves without being destroyed and enters a second time after the pop, so onEnter may
  // run more than once in a scene's life. The popped profile is released.
  EXPECT_EQ(journal_, (Strings{"enter level", "exit level", "enter profile", "exit profile",
                               "gone profile", "enter level"}));
  EXPECT_EQ(director_.sceneStackDepth(), 1u);
}

TEST_F(CoreDirector, TheSceneBelowAPushedOneHoldsItsActions) {
  auto level = scene("level");
  director_.runWithScene(level);
  auto girl = Node::create();
  level->addChild(girl);
  girl->runAction(act::moveBy(1.0, {60.f, 0.f}));
  director_.pushScene(scene("profile"));
  stepSeconds(1.0);
  // Not even the frame that carries out the push moves her: the change of scene comes before the
  // actions are stepped.
  EXPECT_NEAR(girl->getPositionX(), 0.f, 1e-4f);
  director_.popScene();
  stepSeconds(1.0);  // the pop's own frame already moves her
  EXPECT_FLOAT_EQ(girl->getPositionX(), 60.f);
}

TEST_F(CoreDirector, ReplacingFromAnActionCallbackOrATouchIsSafe) {
  auto first = scene("first");
  director_.runWithScene(first);
  auto button = Node::create();
  first->addChild(button);
  // The callback replaces the scene and then keeps using its own node.
  Node* b = button.get();
  // The scene and its button must live until the callback returns. If the replacement took effect
  // at once, the setScale call would reach a node already destroyed.
  button->runAction(act::sequence({act::wait(0.1), act::callFunc([&, b] {
                                     director_.replaceScene(scene("second"));
                                     b->setScale(2.f);
                                   }),
                                   act::moveBy(1.0, {10.f, 0.f})}));
  button.reset();
  // With the test's own references gone, nothing here keeps the old scene alive past the change.
  first.reset();
  stepSeconds(0.1);
  // The callback ran on the sixth frame, but the change waits for the next one.
  EXPECT_EQ(journal_.back(), "enter first");
  stepFrames(1);
  EXPECT_EQ(journal_, (Strings{"enter first", "exit first", "gone first", "enter second"}));

  // A touch handler on the new scene replaces it while the dispatcher is delivering.
  auto* second = director_.getRunningScene();
  TouchListener replaceOnTouch;
  replaceOnTouch.onBegan = [&](const Touch&) {
    director_.replaceScene(scene("third"));
    // Returning true claims the touch, so its end is delivered while the old scene still stands,
    // before the next frame swaps it.
    return true;
  };
  director_.getEventDispatcher().addTouchListener(second, replaceOnTouch);
  director_.getEventDispatcher().touchBegan({10.f, 10.f});
  director_.getEventDispatcher().touchEnded({10.f, 10.f});
  stepFrames(1);
  EXPECT_EQ(journal_.back(), "enter third");
  EXPECT_EQ(director_.getEventDispatcher().listenerCount(), 0u);  // left with its scene
}

TEST_F(CoreDirector, VisibleSizeFollowsTheFittingPolicy) {
  struct Case {
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    float pixelScale;
  };
  // The fixed side keeps its design length and the other follows the frame's shape. For 768 x 1024
  // with fixed width the scale is 768 / 640 = 1.2 and the height 1024 / 1.2 = 853.3; for 1536 x
  // 2048 with fixed height the width is 852.
  const Case cases[] = {
      {{640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}, 1.f},
      {{1080, 2400}, ResolutionPolicy::FixedWidth, {640, 2400.f * 640.f / 1080.f}, 1080.f / 640.f},
      {{768, 1024}, ResolutionPolicy::FixedWidth, {640, 1024.f * 640.f / 768.f}, 1.2f},
      {{1536, 2048}, ResolutionPolicy::FixedHeight, {1536.f * 1136.f / 2048.f, 1136}, 2048.f / 1136.f},
  };
  for (const auto& c : cases) {
    director_.setFrameSize(c.frame);
    director_.setDesignResolutionSize(640, 1136, c.policy);
    EXPECT_FLOAT_EQ(director_.getVisibleSize().width, c.visible.width);
    EXPECT_FLOAT_EQ(director_.getVisibleSize().height, c.visible.height);
    EXPECT_FLOAT_EQ(director_.getFramePixelScale(), c.pixelScale);
  }
  // A new scene takes the visible size in force when it is created, here that of the last case.
  EXPECT_EQ(Scene::create()->getContentSize(), director_.getVisibleSize());
}

TEST_F(CoreDirector, HostCallbacksRunAtTheStartOfTheFrame) {
  auto level = scene("level");
  director_.runWithScene(level);
  std::vector<std::string> order;
  hostCallbacks().on("onRewarded", [&](const std::vector<std::string>&) {
    order.push_back("callback");
    return std::string{};
  });
  // Scheduled before the callback is posted, so the order found below comes from the frame itself
  // and not from who asked first. An interval of 0 ticks on every frame.
  level->schedule([&](float) { order.push_back("schedule"); }, "tick", 0.f);
  hostCallbacks().post("onRewarded", {});
  EXPECT_TRUE(order.empty());  // posted, not yet delivered
  stepFrames(1);
  EXPECT_EQ(order, (Strings{"callback", "schedule"}));
}

TEST_F(CoreDirector, StoppedAnimationSkipsFramesAndResetEndsEverything) {
  auto level = scene("level");
  director_.runWithScene(level);
  director_.stopAnimation();
  stepFrames(5);
  // Frames skipped while stopped are not counted either.
  EXPECT_EQ(director_.frameCount(), 0u);
  director_.startAnimation();
  stepFrames(5);
  EXPECT_EQ(director_.frameCount(), 5u);
  // Leaves an action running, so that the zero total after the reset means something.
  level->runAction(act::wait(10.0));
  // Only raises the request; the scene leaves at the reset.
  director_.end();
  EXPECT_TRUE(director_.isEndRequested()) << "the window loop closes the app";
  director_.reset();
  EXPECT_FALSE(director_.isEndRequested()) << "a fresh process state is not ending";
  EXPECT_EQ(director_.getRunningScene(), nullptr);
  EXPECT_EQ(director_.getActionManager().total(), 0u);
  EXPECT_EQ(director_.frameCount(), 0u);
  EXPECT_EQ(journal_.back(), "exit level");  // still held by this test
  // Dropping this reference destroys the scene, which shows that the reset director kept none.
  level.reset();
  EXPECT_EQ(journal_.back(), "gone level");
}

}  // namespace
