// The panels' motions: the openings that bring the panels in, the tab switch and the tab
// panel's slide (MainPenalMove), and the camera with the item strip of a category
// (ThumbEnteryEffect).
#include "app/button_table.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "play/play_area.h"

namespace {

using namespace engine::act;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";
constexpr const char* kPanelSound = "Panel Entry.mp3";
// Has to equal the distance at which the layout parks the top panel, because bringPanelsIn
// subtracts it from the panel's current position.
constexpr float kParked = 1000.f;
constexpr float kParkedBelow = 800.f;
constexpr double kPanelSlide = 0.5;
constexpr double kRoll = 1.0;
constexpr double kCameraSeconds = 0.3;
constexpr double kItemPanelRise = 0.2;
constexpr double kItemPanelDrop = 0.3;

}  // namespace

// A value other than 2 gives the first tab, so the index stays within the two entries.
TabThumbnails& PlayArea::tabOf(int tab) { return tabs_[tab == 2 ? 1 : 0]; }

// A number that is no category falls back to slot 0, which keeps the index in range.
ItemStrip& PlayArea::strip(int category) {
  return strips_[isCategory(category) ? static_cast<std::size_t>(category) : 0];
}

void PlayArea::setScrollTouch(bool on) {
  for (TabThumbnails& tab : tabs_) tab.view()->setTouchEnabled(on);
  for (int c = 1; c <= kCategoryCount; ++c) strip(c).view()->setTouchEnabled(on);
}

// The top panel's target is worked out from where it stands now, so this may run once per parking;
// a second run would carry the panel another 1000 down.
void PlayArea::bringPanelsIn(std::function<void()> afterTopPanel) {
  nodes_["tabSwitch"]->runAction(moveTo(kPanelSlide, {f_.SX * 25 - GX_, f_.SY * 367}));
  playSoundEffect(kToolSound);
  MainPenalMove(2);
  engine::Node* top = nodes_["topPanel"];
  std::vector<engine::ActionPtr> steps{
      moveTo(kPanelSlide, {top->getPositionX(), top->getPositionY() - kParked + GY_})};
  // An empty callback is left out of the sequence; a given one runs when the 0.5 s slide is over.
  if (afterTopPanel) steps.push_back(callFunc(std::move(afterTopPanel)));
  top->runAction(sequence(std::move(steps)));
}

// currentTab is read inside the callbacks, the first of them after 0.5 s, so callers set it before
// calling.
void PlayArea::MainPenalMove(int) {
  const float SX = f_.SX, SY = f_.SY;
  nodes_["tabPanel"]->runAction(sequence({
      moveTo(kPanelSlide, {SX * 0 - kParked, SY * 690}),
      callFunc([this] {
        // The views are swapped while the panel is off the screen. Both lose touch, and the
        // current one gets it back after the roll, so a drag can't fight the rolling offset.
        for (TabThumbnails& tab : tabs_) {
          tab.view()->setTouchEnabled(false);
          tab.view()->setScale(static_cast<int>(tab.tab()) == currentTab ? f_.S : 0.f);
        }
        tabOf(currentTab).view()->setContentOffset({0.f, 0.f});
        playSoundEffect(kPanelSound);
      }),
      moveTo(kPanelSlide, {SX * 0, SY * 690}),
      callFunc([this] {
        TabThumbnails& tab = tabOf(currentTab);
        tab.view()->setContentOffsetInDuration(tab.firstThumbnailOffset(), static_cast<float>(kRoll));
      }),
      wait(kRoll),
      callFunc([this] { tabOf(currentTab).view()->setTouchEnabled(true); }),
  }));
}

// The camera effect is made by scaling and moving the body itself, both over the same time.
void PlayArea::moveCamera(int category, double seconds) {
  const std::size_t c = static_cast<std::size_t>(category);
  character_.body->runAction(
      spawn({scaleTo(seconds, categoryZoom[c]), moveTo(seconds, categoryFocus[c])}));
}

void PlayArea::ThumbEnteryEffect() {
  const int c = currentCategory;
  if (!isCategory(c)) return;
  moveCamera(c, kCameraSeconds);
  strip(c).view()->setTouchEnabled(false);
  engine::Node* panel = nodes_["itemPanel"];
  // The panel jumps back below the screen first, so the new strip rises from the bottom even when
  // another category's strip was up.
  panel->setPosition(f_.SX * 320, f_.SY * 0 - GY_ - kParkedBelow);
  panel->runAction(sequence({
      show(),
      callFunc([] { playSoundEffect(kToolSound); }),
      moveTo(kItemPanelRise, {f_.SX * 320, f_.SY * 0 - GY_}),
      callFunc([this, c] {
        // All strips are shrunk to nothing first, then the chosen one grows to S, so two strips
        // never overlap on the panel.
        for (int other = 1; other <= kCategoryCount; ++other) strip(other).view()->setScale(0.f);
        ItemStrip& s = strip(c);
        s.highlight(currentItem);
        s.view()->runAction(scaleTo(0.1, f_.S));
        // The strip jumps to its far end and then rolls back to offset 0, showing its whole range
        // on the way.
        s.view()->setContentOffset(s.farEndOffset());
        s.view()->setContentOffsetInDuration({0.f, 0.f}, static_cast<float>(kRoll));
      }),
      wait(kRoll),
      callFunc([this, c] { strip(c).view()->setTouchEnabled(true); }),
  }));
}

void PlayArea::leaveTab(int tapped) {
  const float S = f_.S;
  currentCategory = 0;
  nodes_["itemPanel"]->runAction(moveTo(kItemPanelDrop, {f_.SX * 320, f_.SY * 0 - GY_ - kParkedBelow}));
  pressButton(*nodes_["tabTitle" + std::to_string(tapped)], Press::squeezeTo(0.9f * S, 0.1, S).steps, {});
}

// Tapping 1 opens tab 2, and tapping 2 opens tab 1.
void PlayArea::switchTab(int tapped) {
  const int next = tapped == 1 ? 2 : 1;
  currentTab = next;
  for (const char* kind : {"tabImage", "tabTitle"}) {
    engine::Node* shown = nodes_[std::string(kind) + std::to_string(next)];
    shown->setVisible(true);
    // The pair coming back was left at scale 0 by the previous switch, so being visible isn't
    // enough.
    shown->setScale(f_.S);
    engine::Node* left = nodes_[std::string(kind) + std::to_string(tapped)];
    left->setVisible(false);
    left->setScale(0.f);
  }
  tabOf(tapped).showNormalLook();
  MainPenalMove(2);
}
