// Touch and key input: one touch at a time, claimed by the listener whose began handler answers
// true, front-most node first; one global switch turns all input off and on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Node;

struct Touch {
  Vec2 location;       // world coordinates (design units, origin bottom-left)
  Vec2 startLocation;  // where the touch began
  Vec2 previousLocation;
};

struct TouchListener {
  std::function<bool(const Touch&)> onBegan;  // true claims the touch
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  // A claimed touch is not offered to the listeners behind.
  bool swallow = true;
};

// Enter and Backspace are the phone keyboard's done and delete keys; the text field being
// edited answers them.
enum class KeyCode { Back, Enter, Backspace, Space, Other };

struct KeyListener {
  std::function<void(KeyCode)> onPressed;
  std::function<void(KeyCode)> onReleased;
};

using ListenerId = std::uint64_t;

class EventDispatcher {
 public:
  virtual ~EventDispatcher() = default;
  // A listener lives as long as its node is in the tree; its priority is the node's place in
  // draw order (front-most first). Removed automatically when the node is cleaned up.
  virtual ListenerId addTouchListener(Node* node, TouchListener listener) = 0;
  virtual ListenerId addKeyListener(Node* node, KeyListener listener) = 0;
  virtual void removeListener(ListenerId id) = 0;
  virtual void removeListenersFor(Node* node) = 0;
  // The global switch; while off, touches and keys are dropped (a touch in progress is
  // cancelled).
  virtual void setEnabled(bool on) = 0;
  [[nodiscard]] virtual bool isEnabled() const = 0;

  // Fed by the platform (desktop window, driver, tests). Listeners of paused or invisible
  // nodes still receive input; screens use their own touch locks.
  virtual void touchBegan(Vec2 world) = 0;
  virtual void touchMoved(Vec2 world) = 0;
  virtual void touchEnded(Vec2 world) = 0;
  virtual void touchCancelled() = 0;
  virtual void keyPressed(KeyCode key) = 0;
  virtual void keyReleased(KeyCode key) = 0;
  // Typed text (UTF-8) from the keyboard, for the text field being edited (EditBox::focused());
  // dropped when none is, or while input is off.
  virtual void textInput(const std::string& utf8) = 0;
  [[nodiscard]] virtual std::size_t listenerCount() const = 0;
  virtual void clear() = 0;
};

}  // namespace engine
