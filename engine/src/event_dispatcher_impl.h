// The director's input dispatcher: one touch at a time, offered front-most node first.
#pragma once

#include <memory>
#include <vector>

#include "engine/input.h"

namespace engine {

// Holds the listeners as shared entries, plus the state of the single current touch. Nodes are
// kept as plain pointers, so a node's listeners must be removed before the node is destroyed.
class EventDispatcherImpl final : public EventDispatcher {
 public:
  ListenerId addTouchListener(Node* node, TouchListener listener) override;
  ListenerId addKeyListener(Node* node, KeyListener listener) override;
  void removeListener(ListenerId id) override;
  void removeListenersFor(Node* node) override;
  void setEnabled(bool on) override;
  [[nodiscard]] bool isEnabled() const override { return enabled_; }
  void touchBegan(Vec2 world) override;
  void touchMoved(Vec2 world) override;
  void touchEnded(Vec2 world) override;
  void touchCancelled() override;
  void keyPressed(KeyCode key) override;
  void keyReleased(KeyCode key) override;
  void textInput(const std::string& utf8) override;
  [[nodiscard]] std::size_t listenerCount() const override { return listeners_.size(); }
  void clear() override;

 private:
  struct Entry {
    ListenerId id = 0;
    Node* node = nullptr;
    // Chooses which callback set counts: touch when true, key when false; the other stays empty.
    bool isTouch = false;
    TouchListener touch;
    KeyListener key;
  };
  using EntryPtr = std::shared_ptr<Entry>;
  // Null once the listener has been removed.
  [[nodiscard]] EntryPtr get(ListenerId id) const;
  // Touch listeners that may take a new touch, front-most first.
  [[nodiscard]] std::vector<EntryPtr> touchOrder() const;
  void forClaimers(void (*deliver)(const Entry&, const Touch&));
  std::vector<EntryPtr> listeners_;
  // Ids of the listeners that accepted the current touch, in the order they were asked.
  std::vector<ListenerId> claimers_;
  // Last id given out; the first listener gets 1.
  ListenerId nextId_ = 0;
  bool enabled_ = true;
  bool touchDown_ = false;
  Touch touch_;
};

}  // namespace engine
