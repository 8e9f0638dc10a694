// A screen's buttons as data, and the one dispatcher that tests them in order when a touch
// begins: the first button that counts and is hit wins. Pressing it plays its sound, arms the
// screen's touch lock, plays its press animation on the button and then runs its action.
// Anything else that happens at the moment of the press goes in `atPress`.
//
//   buttons.add({.node = back, .sound = ButtonSound::file("TapSFX2.mp3"), .lock = 1.0,
//                .press = Press::squeeze(0.9f, 0.15), .action = [this] { goBack(); },
//                .counts = When::opaque});
//   buttons.dispatch(touch.location, touchLock_);     // nothing while the lock is armed
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/button_press.h"
#include "engine/geometry.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine
class TouchLock;

// The sound of a press: none, one file, or one of the shared random tap sounds.
struct ButtonSound {
  enum class Kind { None, File, SecondPlayer, Tap, ItemTap };
  Kind kind = Kind::None;
  std::string fileName;

  [[nodiscard]] static ButtonSound none() { return {}; }
  [[nodiscard]] static ButtonSound file(std::string name) { return {Kind::File, std::move(name)}; }
  // One file through the second audio player, at full volume whatever the effects switch says.
  [[nodiscard]] static ButtonSound secondPlayer(std::string name) {
    return {Kind::SecondPlayer, std::move(name)};
  }
  // tapSound(): one of the four button sounds.
  [[nodiscard]] static ButtonSound tap() { return {Kind::Tap, {}}; }
  // tapSound1(): one of the ten item-tap sounds.
  [[nodiscard]] static ButtonSound itemTap() { return {Kind::ItemTap, {}}; }
  void play() const;
};

// A press animation as a value: timed scale steps, either relative to the button's scale when
// it is pressed (the usual squeeze to 0.9 of it and back) or to absolute scales (the squash of
// a panel to (0.98, 1.05) and back). No steps: the action runs at once, in the touch.
struct Press {
  std::vector<PressStep> steps;
  bool relative = true;

  [[nodiscard]] static Press none() { return {{}, true}; }
  // To `factor` x the button's scale over `seconds`, then back over `seconds`.
  [[nodiscard]] static Press squeeze(float factor = 0.9f, double seconds = 0.1) {
    return {{{factor, factor, seconds}, {1.f, 1.f, seconds}}, true};
  }
  // The same shape to absolute scales: to `factor` and back to 1.
  [[nodiscard]] static Press squeezeTo(float factor, double seconds, float back = 1.f) {
    return {{{factor, factor, seconds}, {back, back, seconds}}, false};
  }
  // A wobble through the given absolute (x, y) scales, e.g. the coin-add button's
  // (0.98, 1.05), (1.05, 0.98), (1, 1).
  [[nodiscard]] static Press through(std::vector<PressStep> absolute) {
    return {std::move(absolute), false};
  }
  // The steps for this button, as pressButton takes them.
  [[nodiscard]] std::vector<PressStep> stepsFor(const engine::Node& button) const;
};

// When a button counts. The common conditions are ready-made; a screen may pass its own.
using ButtonCondition = std::function<bool(const engine::Node&)>;
struct When {
  static bool always(const engine::Node&) { return true; }
  // The button and its parents are visible (with non-zero scale and opacity).
  static bool visible(const engine::Node& button);
  // Opacity exactly 255 (screens fade buttons to 254 or 0 to switch them off).
  static bool opaque(const engine::Node& button);
  // Not tagged 10 (the matchmaking buttons are tagged 10 once one has acted).
  static bool notTagged10(const engine::Node& button);
};

struct Button {
  engine::Node* node = nullptr;
  // The touch is converted into this node's space and tested against the button's bounding
  // box; nullptr means the button's parent (the box's own space). A button inside a scroll
  // view is thus tested in the scroll view's content coordinates.
  engine::Node* space = nullptr;
  ButtonSound sound;
  // What happens at once when pressed, with the sound and before the lock is armed and the press
  // animation starts: a pop-up's dim image fading out, the lock's other waits stopped, input
  // switched off.
  std::function<void()> atPress;
  // Seconds armed on the screen's touch lock when pressed (0: no lock).
  double lock = 0.0;
  Press press = Press::none();
  std::function<void()> action;
  ButtonCondition counts = When::always;
};

class ButtonTable {
 public:
  ButtonTable& add(Button button);
  // The first button, in table order, that counts and whose box holds the world point.
  [[nodiscard]] const Button* hit(engine::Vec2 world) const;
  // Presses the first hit (see hit()); answers it, or nullptr when nothing was hit or the lock
  // is armed.
  const Button* dispatch(engine::Vec2 world, const TouchLock& lock) const;
  [[nodiscard]] bool empty() const { return buttons_.empty(); }
  // The nodes of the buttons that count now, in table order (what a touch would be tested
  // against; the driver's layout check reads them).
  [[nodiscard]] std::vector<const engine::Node*> liveNodes() const;
  void appendLiveNodes(std::vector<const engine::Node*>& out) const;
  [[nodiscard]] const std::vector<Button>& buttons() const { return buttons_; }

 private:
  std::vector<Button> buttons_;
};

// A screen or a layer over one that can name the buttons a touch would be tested against now;
// the driver's layout check finds them in the running scene through this.
class LiveButtonHolder {
 public:
  virtual ~LiveButtonHolder() = default;
  [[nodiscard]] virtual std::vector<const engine::Node*> liveButtons() const = 0;
};

// Plays the button's sound, runs its atPress, arms the lock, runs the press animation and then
// the action.
void pressTableButton(const Button& button, const TouchLock& lock);
// True when the world point, converted into `space` (or the node's parent), lies in the node's
// bounding box.
[[nodiscard]] bool hitsNode(const engine::Node& node, const engine::Node* space, engine::Vec2 world);
// True when the world point, converted into the scroll view's parent, lies in the rectangle of
// the view's position and view size (a tap on its content must first land in the view).
[[nodiscard]] bool insideScrollView(const engine::ScrollView& view, engine::Vec2 world);
