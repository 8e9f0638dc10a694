// Action timing on the fixed 1/60 s frame clock: chains hand left-over time on and end on the
// frame their durations add up to; nodes that go away mid-action never crash the manager.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "tests/common/headless_fixture.h"

namespace {

using namespace engine;

// Each test gets an empty running scene with one plain node in it. Both the scene and node_ hold a
// reference to that node, so a test that checks its release must first reset node_, or its weak
// pointer would never expire.
class CoreActions : public wardrobe::test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene_ = &runEmptyScene();
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // The frame number (1-based) on which `fn` first answers true, or -1 within `limit` frames.
  template <class Fn>
  int frameWhen(Fn fn, int limit = 1000) {
    // Steps before it asks, so the count starts at 1 and a condition that already held before the
    // call is still reported as frame 1.
    for (int f = 1; f <= limit; ++f) {
      stepFrames(1);
      if (fn()) return f;
    }
    // No frame number is negative, so a condition that never comes true fails the caller's
    // comparison instead of looping without end.
    return -1;
  }
  // A plain pointer that owns nothing: once a test replaces the scene, it must not be used again.
  Scene* scene_ = nullptr;
  NodePtr node_;
};

// 50 waits of 0.1 s make 5 s, which is 300 frames at 1/60 s. Each wait is 6 frames, so if rounding
// pushed every step one frame over, the chain would end near frame 350.
TEST_F(CoreActions, FiftyTenthSecondWaitsEndOnTheFrameAtFiveSeconds) {
  std::vector<ActionPtr> steps;
  for (int i = 0; i < 50; ++i) steps.push_back(act::wait(0.1));
  bool ended = false;
  steps.push_back(act::callFunc([&] { ended = true; }));
  node_->runAction(act::sequence(std::move(steps)));
  EXPECT_EQ(frameWhen([&] { return ended; }), 300);
}

TEST_F(CoreActions, SequenceHandsLeftOverTimeToTheNextStep) {
  // The wait uses 0.01 s of the first 1/60 s frame; the move gets the other 1/150 s.
  int calledOnFrame = 0;
  // Set before each step, so the callback reads the number of the very frame that runs it.
  int frame = 0;
  node_->runAction(act::sequence({act::wait(0.01), act::moveBy(0.1, {60.f, 0.f}),
                                  act::callFunc([&] { calledOnFrame = frame; })}));
  frame = 1;
  stepFrames(1);
  // The first frame lasts 0.016667 s and the wait takes 0.01 s, leaving 0.006667 s of the move's
  // 0.1 s: 60 * 0.06667 = 4 units. If the left-over time were dropped, the node would still be at
  // 0.
  EXPECT_NEAR(node_->getPositionX(), 60.f * (1.0 / 60.0 - 0.01) / 0.1, 1e-4);
  // 0.11 s in all: frame 7 (0.1167 s) ends the move and runs the callback in the same step.
  while (frame < 10 && calledOnFrame == 0) {
    ++frame;
    stepFrames(1);
  }
  EXPECT_EQ(calledOnFrame, 7);
  // Frame 7 runs about 0.0067 s past the end of the move, yet the node stops at 60 and does not
  // overshoot.
  EXPECT_FLOAT_EQ(node_->getPositionX(), 60.f);
}

TEST_F(CoreActions, InstantStepsRunTogetherAndMoveValuesAreExactPerFrame) {
  // Hidden first, so that the show step has something to change.
  node_->setVisible(false);
  node_->runAction(act::sequence({act::show(), act::moveTo(0.5, {300.f, 30.f}), act::hide()}));
  stepFrames(1);
  EXPECT_TRUE(node_->isVisible());
  // The show step takes no time, so the move gets the whole first frame: 300 units over 30 frames
  // is 10 a frame. After 15 frames that makes 150 across and 15 up.
  EXPECT_NEAR(node_->getPositionX(), 10.f, 1e-4);
  stepFrames(14);
  EXPECT_NEAR(node_->getPositionX(), 150.f, 1e-3);
  EXPECT_NEAR(node_->getPositionY(), 15.f, 1e-3);
  stepFrames(15);
  EXPECT_EQ(node_->getPosition(), Vec2(300.f, 30.f));
  // The move ends on frame 30 and the hide runs in that same frame, not one later.
  EXPECT_FALSE(node_->isVisible());
}

TEST_F(CoreActions, EachPropertyActionIsHalfWayAtHalfTimeAndExactAtTheEnd) {
  // Every action lasts 0.5 s, so half is read after 15 frames and end after 30. Each case gets a
  // new node, so no value carries over from the one before.
  struct Case {
    const char* what;
    std::function<ActionPtr()> make;
    std::function<float(const Node&)> read;
    float half, end;
  };
  const auto x = [](const Node& n) { return n.getPositionX(); };
  const auto y = [](const Node& n) { return n.getPositionY(); };
  // The two jumps differ at half time. A single hop is then at its top, 50 up, while a double hop
  // is between its hops with no height of its own, so only half of the 20 unit rise shows.
  const Case cases[] = {
      {"move to", [] { return act::moveTo(0.5, {100.f, 0.f}); }, x, 50.f, 100.f},
      {"move by", [] { return act::moveBy(0.5, {-40.f, 0.f}); }, x, -20.f, -40.f},
      {"jump by: top of the hop", [] { return act::jumpBy(0.5, {100.f, 0.f}, 50.f, 1); }, y, 50.f, 0.f},
      {"jump to", [] { return act::jumpTo(0.5, {100.f, 20.f}, 50.f, 2); }, y, 10.f, 20.f},
      {"scale to", [] { return act::scaleTo(0.5, 3.f); }, [](const Node& n) { return n.getScaleX(); }, 2.f, 3.f},
      {"scale by", [] { return act::scaleBy(0.5, 1.f, 5.f); }, [](const Node& n) { return n.getScaleY(); }, 3.f, 5.f},
      {"rotate by", [] { return act::rotateBy(0.5, -90.f); }, [](const Node& n) { return n.getRotation(); }, -45.f, -90.f},
      {"fade out", [] { return act::fadeOut(0.5); }, [](const Node& n) { return float(n.getOpacity()); }, 128.f, 0.f},
      {"tint to", [] { return act::tintTo(0.5, {255, 0, 55}); }, [](const Node& n) { return float(n.getColor().b); }, 155.f, 55.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto n = Node::create();
    scene_->addChild(n);
    n->runAction(c.make());
    stepFrames(15);
    // The tolerance is there for whole-number properties: half of 255 is 127.5, so an opacity of
    // 128 fits, while 127 would be off by 1 and fail.
    EXPECT_NEAR(c.read(*n), c.half, 0.51f);
    stepFrames(15);
    // Compared exactly: an action must land on its target itself, not on a sum of small steps
    // close to it.
    EXPECT_EQ(c.read(*n), c.end);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(CoreActions, ProgressRunsFromTheBarsValueOrAGivenStart) {
  auto bar = ProgressBar::create(Sprite::create());
  scene_->addChild(bar);
  bar->setPercentage(20.f);
  float between = -1.f;
  // The callback takes a plain pointer, so the action running on the bar holds no reference to the
  // bar.
  ProgressBar* b = bar.get();
  bar->runAction(act::sequence({act::progressTo(0.5, 60.f), act::callFunc([&, b] { between = b->getPercentage(); }),
                                act::progressFromTo(0.5, 100.f, 0.f)}));
  stepFrames(15);
  // Halfway from the bar's own 20 to 60 is 40; a run that started from 0 would show 30.
  EXPECT_NEAR(bar->getPercentage(), 40.f, 1e-3f);
  stepFrames(15);
  // The callback sits between the two runs, so it sees the first one's end value before the second
  // sets the bar to 100.
  EXPECT_FLOAT_EQ(between, 60.f);
  EXPECT_EQ(bar->getPercentage(), 100.f);  // the next step starts in the same frame
  stepFrames(15);
  EXPECT_NEAR(bar->getPercentage(), 50.f, 1e-3f);
  stepFrames(15);
  EXPECT_EQ(bar->getPercentage(), 0.f);
  // On a node that is no bar it only takes its time.
  bool after = false;
  node_->runAction(act::sequence({act::progressTo(0.5, 60.f), act::callFunc([&] { after = true; })}));
  stepFrames(30);
  EXPECT_TRUE(after);
}

TEST_F(CoreActions, RepeatRunsItsBodyExactlyNTimes) {
  int count = 0;
  node_->runAction(act::repeat(act::sequence({act::wait(0.1), act::callFunc([&] { ++count; })}), 3));
  // Three rounds of 0.1 s are 0.3 s, or 18 frames. The extra second below has room for ten more
  // rounds, so a body that kept going would show in the count.
  EXPECT_EQ(frameWhen([&] { return count == 3; }), 18);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  stepSeconds(1.0);
  EXPECT_EQ(count, 3);
}

TEST_F(CoreActions, RepeatForeverKeepsTimeAcrossLoops) {
  int count = 0;
  node_->runAction(act::repeatForever(act::sequence({act::wait(0.25), act::callFunc([&] { ++count; })})));
  stepSeconds(10.0);
  // A round of 0.25 s is 15 frames, so 600 frames hold 40 rounds. If every round lost a frame at
  // the loop, only 37 would fit.
  EXPECT_EQ(count, 40);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  // An instant body repeats once per frame, not without end inside one frame.
  auto other = Node::create();
  scene_->addChild(other);
  int instant = 0;
  other->runAction(act::repeatForever(act::callFunc([&] { ++instant; })));
  stepFrames(5);
  EXPECT_EQ(instant, 5);
}

TEST_F(CoreActions, SpawnEndsWithItsLongestPart) {
  node_->setOpacity(0);
  bool after = false;
  node_->runAction(act::sequence({act::spawn({act::moveTo(0.2, {120.f, 0.f}), act::fadeTo(0.1, 255)}),
                                  act::callFunc([&] { after = true; })}));
  // After 0.1 s the shorter fade is done and the move is halfway at 60. The callback must wait for
  // the move, which ends on frame 12.
  stepFrames(6);
  EXPECT_EQ(node_->getOpacity(), 255);
  EXPECT_NEAR(node_->getPositionX(), 60.f, 1e-3);
  EXPECT_FALSE(after);
  stepFrames(6);
  EXPECT_TRUE(after);
  EXPECT_EQ(node_->getPositionX(), 120.f);
}

TEST_F(CoreActions, RotateToALoopedAngleTurnsEveryRound) {
  node_->runAction(act::repeatForever(act::rotateTo(1.0, 720.f)));
  stepSeconds(0.5);
  // Halfway from 0 to 720 is 360, so the target is not cut down to its equal angle 0, which would
  // leave the node still.
  EXPECT_NEAR(node_->getRotation(), 360.f, 1e-2);
  stepSeconds(1.0);  // second round starts again from 0 (720 is a whole number of turns)
  EXPECT_NEAR(node_->getRotation(), 360.f, 1e-2);
}

TEST_F(CoreActions, ActionsWaitUntilTheNodeEntersTheRunningScene) {
  auto loose = Node::create();
  loose->runAction(act::moveBy(0.1, {10.f, 0.f}));
  // Ten frames are longer than the whole 0.1 s move, so any time counted outside the scene would
  // show. The move then needs its full 6 frames after the node is added.
  stepFrames(10);
  EXPECT_EQ(loose->getPositionX(), 0.f);
  scene_->addChild(loose);
  stepFrames(6);
  EXPECT_FLOAT_EQ(loose->getPositionX(), 10.f);
}

TEST_F(CoreActions, ANodeRemovedByItsOwnCallbackStopsCleanly) {
  std::weak_ptr<Node> watch = node_;
  bool movedAfter = false;
  auto* raw = node_.get();
  node_->runAction(act::sequence({act::wait(0.05), act::callFunc([raw] { raw->removeFromParent(); }),
                                  act::moveBy(1.0, {10.f, 0.f}), act::callFunc([&] { movedAfter = true; })}));
  node_.reset();  // the scene is the only owner now
  // The 0.05 s wait ends on the third frame, so the node leaves its parent from inside its own
  // running sequence, with steps still to come.
  stepFrames(3);
  EXPECT_TRUE(watch.expired());
  // Long enough for the 1 s move and the last callback to have run, had the sequence outlived its
  // node.
  stepSeconds(2.0);
  EXPECT_FALSE(movedAfter);
  EXPECT_EQ(Director::getInstance().getActionManager().total(), 0u);
}

TEST_F(CoreActions, RemoveSelfReleasesTheNodeAndOtherNodesKeepRunning) {
  auto other = Node::create();
  scene_->addChild(other);
  std::weak_ptr<Node> watch = node_;
  node_->runAction(act::sequence({act::wait(0.1), act::removeSelf()}));
  // Still unfinished when the node removes itself at 0.1 s, so the removal must end this action as
  // well as the sequence that caused it.
  node_->runAction(act::moveBy(1.0, {100.f, 0.f}));
  other->runAction(act::moveBy(0.5, {50.f, 0.f}));
  node_.reset();
  stepSeconds(0.5);
  EXPECT_TRUE(watch.expired());
  EXPECT_FLOAT_EQ(other->getPositionX(), 50.f);
}

TEST_F(CoreActions, ACallbackMayStopEverythingAndStartAnewOnItsNode) {
  // The touch-lock pattern: a callback clears the node's actions and arms a fresh wait.
  auto other = Node::create();
  scene_->addChild(other);
  Node* n = node_.get();
  Node* o = other.get();
  other->runAction(act::moveBy(1.0, {100.f, 0.f}));
  node_->runAction(act::moveBy(1.0, {100.f, 0.f}));
  // The callback clears the very sequence that is running it, and another node's actions too,
  // while the manager is stepping them. The wait started afterwards must survive that clearing.
  node_->runAction(act::sequence({act::wait(0.1), act::callFunc([n, o] {
                                    n->stopAllActions();
                                    o->stopAllActions();
                                    n->runAction(act::wait(0.5));
                                  })}));
  stepSeconds(0.1);
  // The one action left is the fresh wait; the move and the sequence are gone.
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  const float stoppedAt = node_->getPositionX();
  stepSeconds(0.5);
  EXPECT_EQ(node_->getPositionX(), stoppedAt);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreActions, ReplacingTheSceneEndsItsActions) {
  int calls = 0;
  node_->runAction(act::sequence({act::wait(0.5), act::callFunc([&] { ++calls; })}));
  std::weak_ptr<Node> watch = node_;
  node_.reset();
  stepSeconds(0.2);
  // Replaced at 0.2 s, well before the callback is due at 0.5 s. The second that follows passes
  // that moment, so a surviving action would raise the count.
  Director::getInstance().replaceScene(Scene::create());
  stepSeconds(1.0);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Director::getInstance().getActionManager().total(), 0u);
}

TEST_F(CoreActions, TagsFindAndStopOneAction) {
  auto move = act::moveBy(1.0, {100.f, 0.f});
  move->setTag(7);
  node_->runAction(move);
  node_->runAction(act::fadeTo(1.0, 0));
  // The lookup gives back the same object that was started, not a copy.
  EXPECT_EQ(node_->getActionByTag(7), move.get());
  node_->stopActionByTag(7);
  EXPECT_EQ(node_->getActionByTag(7), nullptr);
  stepSeconds(1.0);
  // Stopped before any frame ran, so the node never moved, while the untagged fade ran to its end.
  EXPECT_EQ(node_->getPositionX(), 0.f);
  EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(CoreActions, FrameAnimationShowsEachImageForItsDelay) {
  for (const char* name : {"Idle.png", "Walk_1.png", "Walk_2.png", "Walk_3.png"}) writePng(name, 4, 4);
  auto sprite = Sprite::create("Idle.png");
  scene_->addChild(sprite);
  sprite->runAction(act::animate({{"Walk_1.png", "Walk_2.png", "Walk_3.png"}, 0.1, true}));
  std::vector<std::string> seen;
  // Three images of 6 frames each take 18 frames, and only changes of image are noted. The first
  // image is back by frame 18 itself, so Idle.png closes the list.
  for (int f = 0; f < 18; ++f) {
    stepFrames(1);
    if (seen.empty() || seen.back() != sprite->getFileName()) seen.push_back(sprite->getFileName());
    if (f == 5) {
      EXPECT_EQ(sprite->getFileName(), "Walk_2.png");  // 0.1 s: the second image
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Walk_1.png", "Walk_2.png", "Walk_3.png", "Idle.png"}));
}

TEST_F(CoreActions, ClonesRunIndependently) {
  auto other = Node::create();
  scene_->addChild(other);
  auto chain = act::sequence({act::moveBy(0.5, {10.f, 0.f}), act::scaleTo(0.5, 2.f)});
  node_->runAction(chain);
  stepSeconds(0.5);
  // Cloned when the original has finished its move and only the scaling is left. The clone starts
  // again from the first step, so the other node moves by 10 and is not yet scaled.
  other->runAction(chain->clone());
  stepSeconds(0.5);
  EXPECT_EQ(node_->getScaleX(), 2.f);
  EXPECT_FLOAT_EQ(other->getPositionX(), 10.f);
  EXPECT_EQ(other->getScaleX(), 1.f);
}

}  // namespace
