// Timed actions. Each step consumes time and reports what it did not use, so chains hand the
// left-over time on and never drift: fifty 0.1 s steps in a sequence end at exactly 5.0 s.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action : public std::enable_shared_from_this<Action> {
 public:
  virtual ~Action() = default;
  // Binds to the target and resets progress; called again by repeats.
  virtual void start(Node* target);
  // Advances by dt seconds; answers the part of dt left over once the action is done (0 while
  // it runs). A zero-duration action finishes on its first step.
  virtual double step(double dt) = 0;
  [[nodiscard]] virtual bool isDone() const = 0;
  // Seconds; instant actions are 0; forever-repeats are infinite.
  [[nodiscard]] virtual double getDuration() const = 0;
  // A fresh copy of the action, not started.
  [[nodiscard]] virtual ActionPtr clone() const = 0;
  virtual void stop() { target_ = nullptr; }
  // Whether its next step may change how its target looks: false while it only waits (a
  // wait, or a sequence at one), so a renderer may keep a picture of a node that is waiting.
  [[nodiscard]] virtual bool changesNow() const { return !isDone(); }

  [[nodiscard]] Node* getTarget() const { return target_; }
  void setTag(int t) { tag_ = t; }
  [[nodiscard]] int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = -1;
};

// Owns running actions per node; the director steps it every frame that is not paused.
class ActionManager {
 public:
  virtual ~ActionManager() = default;
  virtual Action* add(ActionPtr action, Node* target, bool paused) = 0;
  virtual void remove(Action* action) = 0;
  virtual void removeByTag(int tag, Node* target) = 0;
  virtual void removeAll(Node* target) = 0;
  [[nodiscard]] virtual Action* getByTag(int tag, const Node* target) const = 0;
  [[nodiscard]] virtual std::size_t count(const Node* target) const = 0;
  [[nodiscard]] virtual std::size_t total() const = 0;
  // Appends every node an unpaused action is changing now (changesNow) (a node may come more than once):
  // what a renderer redraws each frame instead of keeping a picture of it.
  virtual void collectMovingTargets(std::vector<const Node*>& out) const = 0;
  virtual void pauseTarget(Node* target) = 0;
  virtual void resumeTarget(Node* target) = 0;
  virtual void update(double dt) = 0;
  virtual void clear() = 0;
};

}  // namespace engine
