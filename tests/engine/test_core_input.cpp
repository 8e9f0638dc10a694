// Touch claiming front-most first, one touch at a time, the global input switch, key
// listeners, and listeners that leave with their nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "tests/common/headless_fixture.h"

namespace {

using namespace engine;

// Feeds touches and keys straight into the event dispatcher and compares what the listeners heard.
// Test listeners append a line per phase to one shared log, so a single comparison covers who was
// called, in what order, and who was left out. A touch has to begin before its moves and end
// count, and a claim decides who receives them. Nodes are given no size, so being offered a touch
// does not depend on where it lies.
class CoreInput : public wardrobe::test::HeadlessFixture {
 protected:
  void SetUp() override {
    // GoogleTest does not chain SetUp overrides, so the base version has to be called here, before
    // a scene is run.
    HeadlessFixture::SetUp();
    scene_ = &runEmptyScene();
  }
  EventDispatcher& input() { return Director::getInstance().getEventDispatcher(); }
  // A listener that records every phase as "<name> <phase>" and claims when `claims` says so.
  ListenerId listen(Node* node, const std::string& name, bool claims = true) {
    TouchListener l;
    // The name and the claim flag are captured by value because the listener outlives this call.
    l.onBegan = [this, name, claims](const Touch&) {
      log_.push_back(name + " began");
      return claims;
    };
    l.onMoved = [this, name](const Touch& t) {
      log_.push_back(name + " moved " + std::to_string(static_cast<int>(t.location.x)));
    };
    l.onEnded = [this, name](const Touch&) { log_.push_back(name + " ended"); };
    l.onCancelled = [this, name](const Touch&) { log_.push_back(name + " cancelled"); };
    return input().addTouchListener(node, std::move(l));
  }
  NodePtr add(Node& parent, int z = 0) {
    auto n = Node::create();
    parent.addChild(n, z);
    return n;
  }
  Scene* scene_ = nullptr;
  std::vector<std::string> log_;
};

using Strings = std::vector<std::string>;

TEST_F(CoreInput, FrontMostListenerIsOfferedFirstAndAClaimStopsTheOffer) {
  auto back = add(*scene_, 0);
  auto front = add(*scene_, 5);
  auto middle = add(*scene_, 1);
  auto overBack = add(*back, 10);  // high local z, but inside the back subtree
  listen(back.get(), "back");
  listen(front.get(), "front", false);
  listen(middle.get(), "middle");
  listen(overBack.get(), "overBack");
  input().touchBegan({5.f, 5.f});
  input().touchMoved({7.f, 5.f});
  input().touchEnded({7.f, 5.f});
  // The front node declines, middle claims, and so overBack and back are not asked. The move and
  // the end then go to middle alone.
  EXPECT_EQ(log_, (Strings{"front began", "middle began", "middle moved 7", "middle ended"}));
}

TEST_F(CoreInput, GlobalZAndReorderingChangeWhoComesFirst) {
  auto a = add(*scene_);
  auto b = add(*scene_);
  listen(a.get(), "a");
  listen(b.get(), "b");
  input().touchBegan({});
  input().touchEnded({});
  // With equal z the later attached b came first. A global z of 1 lifts a above it without
  // changing the attach order.
  a->setGlobalZOrder(1.f);
  input().touchBegan({});
  input().touchEnded({});
  EXPECT_EQ(log_, (Strings{"b began", "b ended", "a began", "a ended"}));
}

TEST_F(CoreInput, OneTouchAtATime) {
  auto n = add(*scene_);
  listen(n.get(), "n");
  input().touchBegan({1.f, 1.f});
  input().touchBegan({2.f, 2.f});  // a second finger is ignored
  input().touchEnded({1.f, 1.f});
  input().touchMoved({3.f, 3.f});  // no touch in progress
  EXPECT_EQ(log_, (Strings{"n began", "n ended"}));
}

TEST_F(CoreInput, TheGlobalSwitchDropsInputAndCancelsATouchInProgress) {
  auto n = add(*scene_);
  listen(n.get(), "n");
  int keys = 0;
  // The first slot is the pressed handler, left null here, and the second is the released handler
  // that counts.
  input().addKeyListener(n.get(), {nullptr, [&](KeyCode) { ++keys; }});
  input().touchBegan({});
  // Switching off cancels the claimed touch at once, so the end that follows finds nothing to
  // finish. Switching on again does not revive it; a new touch has to begin.
  input().setEnabled(false);
  input().touchEnded({});
  input().touchBegan({});
  input().keyReleased(KeyCode::Back);
  input().setEnabled(true);
  input().touchBegan({});
  input().keyReleased(KeyCode::Back);
  EXPECT_EQ(log_, (Strings{"n began", "n cancelled", "n began"}));
  EXPECT_EQ(keys, 1);
}

TEST_F(CoreInput, ListenersOfHiddenOrPausedNodesHearTouchesButNotOfOtherScenes) {
  auto hidden = add(*scene_);
  hidden->setVisible(false);
  hidden->pause();
  listen(hidden.get(), "hidden");
  auto loose = Node::create();  // not in the running scene
  listen(loose.get(), "loose");
  input().touchBegan({});
  input().touchEnded({});
  EXPECT_EQ(log_, (Strings{"hidden began", "hidden ended"}));
}

TEST_F(CoreInput, AHandlerMayRemoveItsNodeOrAnotherListener) {
  auto top = add(*scene_, 2);
  auto below = add(*scene_, 1);
  auto bottom = add(*scene_, 0);
  Node* t = top.get();
  TouchListener closer;
  // This handler goes on working after its own node and listener are removed, so the dispatcher
  // must keep the callback alive until it returns. Returning false passes the offer on: below is
  // already gone, so bottom gets it.
  closer.onBegan = [&, t](const Touch&) {
    log_.push_back("top began");
    t->removeFromParent();  // releases the node and its listener mid-dispatch
    below->removeFromParent();
    return false;
  };
  input().addTouchListener(t, std::move(closer));
  listen(below.get(), "below");
  listen(bottom.get(), "bottom");
  // Drops the test's own reference so that the scene holds the last one, and removal inside the
  // handler really destroys the node.
  top.reset();
  input().touchBegan({});
  input().touchEnded({});
  EXPECT_EQ(log_, (Strings{"top began", "bottom began", "bottom ended"}));
  EXPECT_EQ(input().listenerCount(), 1u);
}

TEST_F(CoreInput, AClaimedTouchEndsQuietlyWhenItsListenerGoes) {
  auto n = add(*scene_);
  listen(n.get(), "n");
  input().touchBegan({});
  n->removeFromParent();  // cleanup removes the listener
  input().touchMoved({4.f, 0.f});
  input().touchEnded({});
  // Unlike the global switch, removing the listener sends no cancel. The test still holds n, so it
  // is the removal from the parent, not destruction, that drops the listener.
  EXPECT_EQ(log_, Strings{"n began"});
  EXPECT_EQ(input().listenerCount(), 0u);
}

TEST_F(CoreInput, BackKeyReachesKeyListenersOfTheRunningScene) {
  std::vector<KeyCode> released;
  input().addKeyListener(scene_, {nullptr, [&](KeyCode k) { released.push_back(k); }});
  auto other = Scene::create();
  input().addKeyListener(other.get(), {nullptr, [&](KeyCode k) { released.push_back(k); }});
  input().keyPressed(KeyCode::Back);
  input().keyReleased(KeyCode::Back);
  // One entry shows two things: the scene that is not running heard nothing, and the key press
  // passed over the null handler without harm.
  EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::Back});
}

}  // namespace
