// The scene-graph node: transform, colour, order, hierarchy, actions and schedules.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Node;
class Scene;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

inline constexpr int kNoTag = -1;

// What a renderer or a dump needs to know about a node without casting blindly.
enum class NodeKind { Node, Sprite, Label, ColorLayer, ProgressBar, Clipping, ScrollView,
                      Particles, EditBox, Scene };

class Node : public std::enable_shared_from_this<Node> {
 public:
  [[nodiscard]] static std::shared_ptr<Node> create();
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  [[nodiscard]] virtual NodeKind kind() const { return NodeKind::Node; }

  // Hierarchy. Children are owned by their parent. Equal local z-orders keep attach order;
  // children with a negative local z draw before the parent's own content.
  void addChild(NodePtr child);
  void addChild(NodePtr child, int localZ);
  void addChild(NodePtr child, int localZ, int tag);
  void addChild(NodePtr child, int localZ, const std::string& name);
  // Removing stops the removed node's actions and schedules when `cleanup` is set.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int localZ);
  [[nodiscard]] Node* getParent() const { return parent_; }
  [[nodiscard]] const std::vector<NodePtr>& getChildren() const { return children_; }
  [[nodiscard]] Node* getChildByTag(int tag) const;
  [[nodiscard]] Node* getChildByName(const std::string& name) const;
  // Children sorted by (local z, attach order), the order they are drawn in.
  [[nodiscard]] std::vector<Node*> sortedChildren() const;
  [[nodiscard]] Scene* getScene() const;

  // Transform. Rotation is in degrees, clockwise positive; a negative scale mirrors.
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setPositionX(float x);
  void setPositionY(float y);
  [[nodiscard]] Vec2 getPosition() const { return position_; }
  [[nodiscard]] float getPositionX() const { return position_.x; }
  [[nodiscard]] float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 a);
  [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size s);
  [[nodiscard]] Size getContentSize() const { return contentSize_; }
  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  [[nodiscard]] float getScaleX() const { return scaleX_; }
  [[nodiscard]] float getScaleY() const { return scaleY_; }
  // The x scale; callers that set different scales read the axes themselves.
  [[nodiscard]] float getScale() const { return scaleX_; }
  void setRotation(float degrees);
  [[nodiscard]] float getRotation() const { return rotation_; }

  // Look. Opacity 0..255 and the tint multiply down the tree.
  void setVisible(bool v) { visible_ = v; }
  [[nodiscard]] bool isVisible() const { return visible_; }
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
  void setColor(Color3B c) { color_ = c; }
  [[nodiscard]] Color3B getColor() const { return color_; }
  void setLocalZOrder(int z);
  [[nodiscard]] int getLocalZOrder() const { return localZ_; }
  // A non-zero global z moves the node (and its subtree) in the whole tree's draw order:
  // lower values first; equal values keep tree order. 0 is the tree's own order.
  void setGlobalZOrder(float z) { globalZ_ = z; }
  [[nodiscard]] float getGlobalZOrder() const { return globalZ_; }
  void setTag(int t) { tag_ = t; }
  [[nodiscard]] int getTag() const { return tag_; }
  void setName(std::string n) { name_ = std::move(n); }
  [[nodiscard]] const std::string& getName() const { return name_; }

  // Spaces. Node space has its origin at the bottom-left of the content box.
  [[nodiscard]] AffineTransform nodeToParentTransform() const;
  [[nodiscard]] AffineTransform nodeToWorldTransform() const;
  [[nodiscard]] AffineTransform worldToNodeTransform() const;
  [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
  [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
  // The content box in the parent's space.
  [[nodiscard]] Rect getBoundingBox() const;
  // Visible, with every ancestor visible, and no zero scale or opacity on the way up.
  [[nodiscard]] bool isEffectivelyVisible() const;

  // Actions run while the node is in the running scene and not paused.
  Action* runAction(ActionPtr action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  [[nodiscard]] Action* getActionByTag(int tag) const;
  [[nodiscard]] std::size_t getNumberOfRunningActions() const;

  // Schedules, identified by key per node: scheduling a key again updates the one schedule.
  // repeat counts extra calls after the first (kRepeatForever for no end); delay comes before
  // the first call; interval 0 means every frame. The callback gets the time since its last call.
  using ScheduleFn = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
  void schedule(ScheduleFn fn, const std::string& key, float interval = 0.f,
                unsigned repeat = kRepeatForever, float delay = 0.f);
  void scheduleOnce(ScheduleFn fn, const std::string& key, float delay);
  void unschedule(const std::string& key);
  void unscheduleAll();
  [[nodiscard]] bool isScheduled(const std::string& key) const;

  // Pauses this node's own actions and schedules (not its children's).
  void pause();
  void resume();
  [[nodiscard]] bool isPaused() const { return paused_; }

  // Entering and leaving the running scene. Overrides call the base.
  virtual void onEnter();
  virtual void onExit();
  [[nodiscard]] bool isRunning() const { return running_; }
  // Stops actions and schedules and removes input listeners, recursively.
  void cleanup();

 protected:
  virtual void onContentSizeChanged() {}

 private:
  friend class Director;
  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::uint64_t attachOrder_ = 0;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  float rotation_ = 0.f;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3B color_;
  int localZ_ = 0;
  float globalZ_ = 0.f;
  int tag_ = kNoTag;
  std::string name_;
  bool running_ = false;
  bool paused_ = false;
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace engine
