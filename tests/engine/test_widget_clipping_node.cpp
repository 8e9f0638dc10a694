// Clipping nodes: the stencil is not a child but runs with the clipping node.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "test_widget_scene.h"

namespace engine {
namespace {

using ClippingNodeScene = widget_test::RunningScene;

TEST_F(ClippingNodeScene, StencilEntersAndLeavesWithTheClippingNode) {
  auto stencil = Sprite::create();
  auto clip = ClippingNode::create(stencil);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.f);
  EXPECT_TRUE(clip->getChildren().empty()) << "the stencil is never drawn as content";
  // An action moves its node only while the node is running, so the movement shows that the
  // stencil entered with the clip.
  stencil->runAction(act::moveBy(1.0, {100.f, 0.f}));
  scene_->addChild(clip);
  EXPECT_TRUE(stencil->isRunning());
  frames(30);
  // Thirty frames are half of the one-second move, so 50 of the 100 units.
  EXPECT_NEAR(stencil->getPositionX(), 50.f, 0.5f);
  // False keeps the node from being cleaned up, as it is added again below.
  clip->removeFromParent(false);
  EXPECT_FALSE(stencil->isRunning());

  auto replacement = Sprite::create();
  scene_->addChild(clip);
  // Swapping on a running node has to start the new stencil and stop the old one.
  clip->setStencil(replacement);
  EXPECT_TRUE(replacement->isRunning());
  EXPECT_FALSE(stencil->isRunning());
}

TEST(ClippingNodeThreshold, IsKeptWithinZeroToOne) {
  auto clip = ClippingNode::create();
  // Values outside the range are clamped: -1 becomes 0 and 2 becomes 1.
  for (auto [given, kept] : {std::pair{-1.f, 0.f}, {0.5f, 0.5f}, {2.f, 1.f}}) {
    clip->setAlphaThreshold(given);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), kept);
  }
}

}  // namespace
}  // namespace engine
