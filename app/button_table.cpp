/*
 * Finds the button a touch lands on and carries out its press. dispatch() checks the lock, hit()
 * walks the table, and pressTableButton() does the immediate work before it starts the animation
 * that ends in the action. hit() and the live-node list apply the same counts condition, so they
 * agree on which buttons are active.
 */
#include "app/button_table.h"

#include "app/tap_sound.h"
#include "app/touch_lock.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/services.h"

void ButtonSound::play() const {
  switch (kind) {
    case Kind::None:
      return;
    case Kind::File:
      playSoundEffect(fileName);
      return;
    case Kind::SecondPlayer:
      engine::services().secondAudio().playEffect(fileName, false, 1.f, 0.f, 1.f);
      return;
    case Kind::Tap:
      tapSound();
      return;
    case Kind::ItemTap:
      tapSound1();
      return;
  }
}

std::vector<PressStep> Press::stepsFor(const engine::Node& button) const {
  if (!relative) return steps;
  // Works on a copy so the stored factors stay intact for the next press. On a button at scale
  // 0.5, factors 0.9 and 1 become 0.45 and 0.5.
  std::vector<PressStep> scaled = steps;
  for (PressStep& s : scaled) {
    s.scaleX *= button.getScaleX();
    s.scaleY *= button.getScaleY();
  }
  return scaled;
}

bool When::visible(const engine::Node& button) { return button.isEffectivelyVisible(); }
bool When::opaque(const engine::Node& button) { return button.getOpacity() == 255; }
bool When::notTagged10(const engine::Node& button) { return button.getTag() != 10; }

bool hitsNode(const engine::Node& node, const engine::Node* space, engine::Vec2 world) {
  // A bounding box is expressed in the parent's coordinates, hence this default. Without a parent
  // either, the world point is tested unconverted.
  if (!space) space = node.getParent();
  const engine::Vec2 point = space ? space->convertToNodeSpace(world) : world;
  return node.getBoundingBox().containsPoint(point);
}

bool insideScrollView(const engine::ScrollView& view, engine::Vec2 world) {
  const engine::Node* parent = view.getParent();
  const engine::Vec2 point = parent ? parent->convertToNodeSpace(world) : world;
  const engine::Size size = view.getViewSize();
  return engine::Rect{view.getPositionX(), view.getPositionY(), size.width, size.height}
      .containsPoint(point);
}

std::vector<const engine::Node*> ButtonTable::liveNodes() const {
  std::vector<const engine::Node*> out;
  appendLiveNodes(out);
  return out;
}

void ButtonTable::appendLiveNodes(std::vector<const engine::Node*>& out) const {
  for (const Button& b : buttons_) {
    if (b.node && b.counts(*b.node)) out.push_back(b.node);
  }
}

ButtonTable& ButtonTable::add(Button button) {
  // A caller may pass an empty condition, and calling an empty std::function throws, so the
  // lookups rely on this replacement.
  if (!button.counts) button.counts = When::always;
  buttons_.push_back(std::move(button));
  return *this;
}

const Button* ButtonTable::hit(engine::Vec2 world) const {
  for (const Button& b : buttons_) {
    if (b.node && b.counts(*b.node) && hitsNode(*b.node, b.space, world)) return &b;
  }
  return nullptr;
}

const Button* ButtonTable::dispatch(engine::Vec2 world, const TouchLock& lock) const {
  if (lock.isLocked()) return nullptr;
  const Button* button = hit(world);
  if (button) pressTableButton(*button, lock);
  return button;
}

void pressTableButton(const Button& button, const TouchLock& lock) {
  button.sound.play();
  if (button.atPress) button.atPress();
  if (button.lock > 0.0) lock.arm(button.lock);
  if (button.press.steps.empty()) {
    // An empty action is allowed on both paths: it is tested here, and pressButton() tests it
    // before adding it to the sequence.
    if (button.action) button.action();
    return;
  }
  pressButton(*button.node, button.press.stepsFor(*button.node), button.action);
}
