// Per-node schedules on the frame clock: interval, repeat count, first delay, once; keys that
// stay unique; unscheduling from inside the callback; pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scheduler.h"
#include "tests/common/headless_fixture.h"

namespace {

using namespace engine;

// Drives schedules by stepping the headless frame clock, at 60 frames a second, and checks on
// which frames callbacks arrive. A schedule belongs to a node under a string key, and it advances
// only while frames are stepped with neither the node nor the director paused. Tests share one
// running scene and one attached node, while the table-driven test makes a fresh node per case so
// that no elapsed time carries over.
class CoreSchedules : public wardrobe::test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene_ = &runEmptyScene();
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // Frames (counted from scheduling, 1-based) on which a fresh node's schedule was called.
  std::vector<int> callFrames(float interval, unsigned repeat, float delay, int frames,
                              bool& stillScheduled) {
    auto node = Node::create();
    scene_->addChild(node);
    std::vector<int> calls;
    int frame = 0;
    // The callback refers to locals of this function, so the node has to be removed before
    // returning.
    node->schedule([&](float) { calls.push_back(frame); }, "tick", interval, repeat, delay);
    // The counter is set before the step, so a callback records the frame it runs in, starting
    // from 1.
    for (frame = 1; frame <= frames; ++frame) stepFrames(1);
    // Read before the node is removed, since removal would take the schedule away and hide the
    // answer.
    stillScheduled = node->isScheduled("tick");
    node->removeFromParent();
    return calls;
  }
  Scene* scene_ = nullptr;
  NodePtr node_;
};

TEST_F(CoreSchedules, IntervalRepeatAndDelayPlaceEveryCall) {
  struct Case {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expected;
  };
  // The repeat count is the number of calls after the first, so 2 gives three calls. Without a
  // delay the first call waits a full interval. With 0.25 s delay and 1 s interval, calls fall on
  // frames 15 and 15 + 60 = 75.
  const Case cases[] = {
      {"every frame", 0.f, Node::kRepeatForever, 0.f, 3, {1, 2, 3}},
      {"every half second", 0.5f, Node::kRepeatForever, 0.f, 100, {30, 60, 90}},
      {"three calls in all", 0.5f, 2, 0.f, 300, {30, 60, 90}},
      {"first after a delay", 1.f, 1, 0.25f, 300, {15, 75}},
      {"every frame after a delay", 0.f, 2, 0.1f, 60, {6, 7, 8}},
      {"once", 0.f, 0, 0.2f, 60, {12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool stillScheduled = false;
    EXPECT_EQ(callFrames(c.interval, c.repeat, c.delay, c.frames, stillScheduled), c.expected);
    EXPECT_EQ(stillScheduled, c.repeat == Node::kRepeatForever);
  }
}

TEST_F(CoreSchedules, OneSecondTimerStaysOnTheSecondForTwoMinutes) {
  int ticks = 0;
  float passed = 0.f;
  node_->schedule([&](float dt) { ++ticks; passed += dt; }, "TimerCounter", 1.f);
  stepSeconds(120.0);
  EXPECT_EQ(ticks, 120);
  // The callback receives the time since its last call, not the length of a frame, so 120 calls
  // add up to 120 s.
  EXPECT_FLOAT_EQ(passed, 120.f);
}

TEST_F(CoreSchedules, SchedulingAKeyAgainKeepsOneSchedule) {
  int first = 0, second = 0;
  node_->schedule([&](float) { ++first; }, "poll", 0.5f);
  stepSeconds(0.25);
  // The new callback takes over the 0.25 s already elapsed. Starting afresh would make it due at
  // 0.75 s, after the checks below.
  node_->schedule([&](float) { ++second; }, "poll", 0.5f);
  EXPECT_EQ(Director::getInstance().getScheduler().count(), 1u);
  stepSeconds(0.25);  // the timing was kept: due at 0.5 s
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CoreSchedules, ACallbackMayUnscheduleOrRescheduleItself) {
  int calls = 0;
  Node* n = node_.get();
  n->schedule([&, n](float) {
    if (++calls == 2) n->unschedule("poll");
  }, "poll", 0.5f);
  int replaced = 0;
  n->schedule([&, n](float) {
    n->schedule([&](float) { ++replaced; }, "swap", 0.5f);  // replaces the running callback
  }, "swap", 0.5f);
  stepSeconds(5.0);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(n->isScheduled("poll"));
  // Five seconds hold ten half-second calls; the first one makes the swap and the other nine
  // count.
  EXPECT_EQ(replaced, 9);
}

TEST_F(CoreSchedules, ACallbackThatReleasesItsNodeIsSafe) {
  std::weak_ptr<Node> watch = node_;
  Node* n = node_.get();
  int calls = 0;
  n->schedule([&, n](float) {
    ++calls;
    n->removeFromParent();
  }, "bye", 0.1f);
  // Leaves the scene as the last owner, so the callback's removeFromParent releases the node while
  // its own schedule is running.
  node_.reset();
  stepSeconds(1.0);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Director::getInstance().getScheduler().count(), 0u);
}

TEST_F(CoreSchedules, DirectorPauseStopsSchedulesAndActionsButNotFrames) {
  int ticks = 0;
  node_->schedule([&](float) { ++ticks; }, "tick", 0.f);
  node_->runAction(act::moveBy(1.0, {60.f, 0.f}));
  stepFrames(10);
  auto& director = Director::getInstance();
  director.pause();
  const auto frames = director.frameCount();
  stepFrames(30);
  EXPECT_EQ(director.frameCount(), frames + 30);
  EXPECT_EQ(ticks, 10);
  EXPECT_NEAR(node_->getPositionX(), 10.f, 1e-3);
  director.resume();
  // Paused frames are not made up for: 10 before and 50 after complete the 60 frame move.
  stepFrames(50);
  EXPECT_EQ(ticks, 60);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 60.f);
}

TEST_F(CoreSchedules, NodePauseHoldsOnlyThatNode) {
  auto child = Node::create();
  node_->addChild(child);
  int own = 0, childs = 0;
  node_->schedule([&](float) { ++own; }, "tick", 0.f);
  child->schedule([&](float) { ++childs; }, "tick", 0.f);
  node_->runAction(act::moveBy(1.0, {60.f, 0.f}));
  // Paused before a single frame has run, so both counters start from zero. The child keeps
  // ticking because pausing does not spread down the tree.
  node_->pause();
  stepFrames(10);
  EXPECT_EQ(own, 0);
  EXPECT_EQ(childs, 10);
  EXPECT_EQ(node_->getPositionX(), 0.f);
  node_->resume();
  stepFrames(60);
  EXPECT_EQ(own, 60);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 60.f);
}

}  // namespace
