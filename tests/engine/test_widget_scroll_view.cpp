// Scroll views: drags along the direction within the offset range, taps outside the view,
// touch switched off, and offsets set at once or over time.
#include <gtest/gtest.h>

#include "engine/scroll_view.h"
#include "test_widget_scene.h"

namespace engine {
namespace {

class ScrollViewTest : public widget_test::RunningScene {
 protected:
  // A 100 x 100 view at (200, 300) onto a 100 x 300 column: offsets y from -200 to 0.
  std::shared_ptr<ScrollView> column() {
    auto v = ScrollView::create({100.f, 100.f});
    v->setPosition(200.f, 300.f);
    v->setContainerSize({100.f, 300.f});
    scene_->addChild(v);
    return v;
  }
};

TEST_F(ScrollViewTest, DragsMoveTheContainerAlongTheDirectionWithinItsRange) {
  auto v = column();
  EXPECT_EQ(v->minContainerOffset(), Vec2(0.f, -200.f));
  EXPECT_EQ(v->maxContainerOffset(), Vec2(0.f, 0.f));
  v->setContentOffset({0.f, -100.f});

  struct Step {
    Vec2 by;
    Vec2 offset;
  };
  const Step steps[] = {
      {{30.f, -50.f}, {0.f, -150.f}},  // sideways part ignored on a vertical view
      {{0.f, -100.f}, {0.f, -200.f}},  // clamped at the bottom end
      {{0.f, 500.f}, {0.f, 0.f}},      // clamped at the top end
      {{0.f, -20.f}, {0.f, -20.f}},
  };
  input().touchBegan({250.f, 350.f});
  EXPECT_TRUE(v->isDragging());
  Vec2 at{250.f, 350.f};
  for (const Step& s : steps) {
    at = at + s.by;
    input().touchMoved(at);
    EXPECT_EQ(v->getContentOffset(), s.offset) << "after moving by " << s.by.x << "," << s.by.y;
  }
  input().touchEnded(at);
  EXPECT_FALSE(v->isDragging());
}

TEST_F(ScrollViewTest, HorizontalViewScrollsOnlySideways) {
  auto v = ScrollView::create({100.f, 50.f});
  v->setDirection(ScrollDirection::Horizontal);
  v->setContainerSize({400.f, 50.f});
  scene_->addChild(v);
  drag({50.f, 25.f}, {-30.f, 60.f});
  EXPECT_EQ(v->getContentOffset(), Vec2(-80.f, 0.f));
  EXPECT_EQ(v->minContainerOffset(), Vec2(-300.f, 0.f));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchOffDoNotScroll) {
  auto v = column();
  v->setContentOffset({0.f, -100.f});
  drag({150.f, 350.f}, {150.f, 450.f});  // left of the view
  EXPECT_EQ(v->getContentOffset(), Vec2(0.f, -100.f));
  v->setTouchEnabled(false);
  drag({250.f, 350.f}, {250.f, 400.f});
  EXPECT_EQ(v->getContentOffset(), Vec2(0.f, -100.f));
  v->setTouchEnabled(true);
  v->setScale(0.f);  // a hidden tab's view
  drag({200.f, 300.f}, {200.f, 350.f});
  EXPECT_EQ(v->getContentOffset(), Vec2(0.f, -100.f));
}

TEST_F(ScrollViewTest, DragsAreMeasuredInTheViewsOwnScale) {
  auto v = column();
  v->setScale(2.f);  // anchor (0, 0): the view covers (200, 300) to (400, 500) in the world
  v->setContentOffset({0.f, -100.f});
  drag({390.f, 490.f}, {390.f, 530.f});
  EXPECT_EQ(v->getContentOffset(), Vec2(0.f, -80.f));
}

TEST_F(ScrollViewTest, TheScreenBehindStillGetsTheTouch) {
  auto v = column();
  int screenTouches = 0;
  TouchListener screen;
  screen.onBegan = [&](const Touch&) {
    ++screenTouches;
    return true;
  };
  input().addTouchListener(scene_.get(), screen);
  input().touchBegan({250.f, 350.f});
  input().touchEnded({250.f, 350.f});
  EXPECT_EQ(screenTouches, 1);
}

TEST_F(ScrollViewTest, ContentOffsetOverADurationIsAnActionThatADragInterrupts) {
  auto v = column();
  v->setContentOffsetInDuration({0.f, -200.f}, 1.f);
  frames(30);
  EXPECT_NEAR(v->getContentOffset().y, -100.f, 0.5f);
  frames(30);
  EXPECT_EQ(v->getContentOffset(), Vec2(0.f, -200.f));

  v->setContentOffsetInDuration({0.f, 0.f}, 1.f);
  frames(30);
  input().touchBegan({250.f, 350.f});
  const Vec2 held = v->getContentOffset();
  frames(30);
  EXPECT_EQ(v->getContentOffset(), held) << "the drag stopped the scroll";
  input().touchEnded({250.f, 350.f});
}

TEST_F(ScrollViewTest, OffsetsSetByTheScreenAreNotClamped) {
  auto v = column();
  v->setContentOffset({0.f, -2775.f});  // a reel parked far below its range
  EXPECT_EQ(v->getContentOffset(), Vec2(0.f, -2775.f));
  auto small = ScrollView::create({100.f, 100.f});
  small->setContainerSize({50.f, 40.f});
  EXPECT_EQ(small->minContainerOffset(), Vec2(0.f, 0.f)) << "nothing to scroll";
}

}  // namespace
}  // namespace engine
