// A running scene on the director for widget tests: frames are stepped at 1/60 s and touches are
// fed to the director's dispatcher in world coordinates.
#pragma once

#include <gtest/gtest.h>

#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/random.h"

namespace engine::widget_test {

class RunningScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance().reset();
    clearDebugLog();
    rng().seed(7);
    scene_ = Scene::create();
    Director::getInstance().runWithScene(scene_);
  }
  void TearDown() override {
    Director::getInstance().reset();
    scene_.reset();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance().stepFrame();
  }
  static EventDispatcher& input() { return Director::getInstance().getEventDispatcher(); }
  static void drag(Vec2 from, Vec2 to) {
    input().touchBegan(from);
    input().touchMoved(to);
    input().touchEnded(to);
  }

  ScenePtr scene_;
};

}  // namespace engine::widget_test
