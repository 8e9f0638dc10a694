// The director's action manager: running actions in the order they were started, stepped each
// frame. Callbacks may remove their node, stop actions or run new ones while it steps.
#pragma once

#include <vector>

#include "engine/action.h"

namespace engine {

class ActionManagerImpl final : public ActionManager {
 public:
  Action* add(ActionPtr action, Node* target, bool paused) override;
  void remove(Action* action) override;
  void removeByTag(int tag, Node* target) override;
  void removeAll(Node* target) override;
  [[nodiscard]] Action* getByTag(int tag, const Node* target) const override;
  [[nodiscard]] std::size_t count(const Node* target) const override;
  [[nodiscard]] std::size_t total() const override;
  void collectMovingTargets(std::vector<const Node*>& out) const override;
  void pauseTarget(Node* target) override;
  void resumeTarget(Node* target) override;
  void update(double dt) override;
  void clear() override;

 private:
  struct Entry {
    Node* target = nullptr;
    ActionPtr action;
    bool paused = false;
    bool removed = false;
  };
  void drop(Entry& e);
  void compact();
  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace engine
