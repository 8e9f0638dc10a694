/*
 * Keeps a tree of nodes, each owning its children by shared pointer and pointing back to its
 * parent by plain pointer. Children stay sorted by local z, then attach order, so every insert
 * searches for its place. onEnter() and onExit() pass down the tree and switch running_, and a
 * node's actions are paused while it is not running. Actions, schedules and listeners are
 * registered with the director's managers under the node's address, so cleanup() and the
 * destructor must remove them there.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

// Stamps attaches and re-orders so equal local z-orders keep the order they were attached in.
std::uint64_t nextAttachOrder() {
  static std::uint64_t counter = 0;
  return ++counter;
}

ActionManager& actionManager() { return Director::getInstance().getActionManager(); }
Scheduler& scheduler() { return Director::getInstance().getScheduler(); }

}  // namespace

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
  // A child may be shared elsewhere and outlive this node, so its back pointer must not dangle.
  for (auto& child : children_) child->parent_ = nullptr;
  if (Director::exists()) {
    actionManager().removeAll(this);
    scheduler().unscheduleAll(this);
    Director::getInstance().getEventDispatcher().removeListenersFor(this);
  }
}

// ---- hierarchy ----

void Node::addChild(NodePtr child) {
  if (child) addChild(child, child->localZ_);
}

void Node::addChild(NodePtr child, int localZ) {
  if (!child) return;
  // Starts at this node itself and climbs, so self and ancestors are both refused; a cycle would
  // make the parent walks in this class endless.
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      debugLog("Node: refused to attach a node under itself");
      return;
    }
  }
  // Without cleanup, so a node moved between parents keeps its actions and schedules. The by-value
  // pointer keeps it alive while it has no parent.
  if (child->parent_) child->removeFromParent(false);
  child->localZ_ = localZ;
  child->attachOrder_ = nextAttachOrder();
  child->parent_ = this;
  // The shared pointer is moved into the list below, but onEnter() still needs the node.
  Node* raw = child.get();
  // upper_bound lands after equal values: adding z 0 to children with z 0, 0, 1 inserts at index
  // 2.
  auto at = std::upper_bound(children_.begin(), children_.end(), localZ,
                             [](int z, const NodePtr& c) { return z < c->localZ_; });
  children_.insert(at, std::move(child));
  if (running_) raw->onEnter();
}

void Node::addChild(NodePtr child, int localZ, int tag) {
  if (!child) return;
  // Set before attaching, so the child's onEnter() already sees its tag.
  child->tag_ = tag;
  addChild(std::move(child), localZ);
}

void Node::addChild(NodePtr child, int localZ, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(std::move(child), localZ);
}

void Node::removeFromParent(bool cleanup) {
  // May release this node: nothing of it is touched afterwards.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto find = [&] {
    return std::find_if(children_.begin(), children_.end(),
                        [child](const NodePtr& c) { return c.get() == child; });
  };
  auto it = find();
  if (it == children_.end()) return;
  NodePtr keep = *it;  // the child is released only when this call ends
  // Exit and cleanup run while parent_ is still set, so the child can still reach its parent and
  // scene. Without cleanup, its actions are only paused and resume if it is attached to a running
  // node again.
  if (keep->running_) keep->onExit();
  if (cleanup) keep->cleanup();
  it = find();  // onExit may have changed the children
  if (it != children_.end()) children_.erase(it);
  keep->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<NodePtr> gone;
  // Emptying the list first means a callback that adds or removes children cannot disturb the
  // loop, and getChildByTag() no longer finds the old ones.
  gone.swap(children_);
  for (auto& c : gone) {
    if (c->running_) c->onExit();
    if (cleanup) c->cleanup();
    c->parent_ = nullptr;
  }
}

void Node::reorderChild(Node* child, int localZ) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  NodePtr keep = std::move(*it);
  children_.erase(it);
  keep->localZ_ = localZ;
  // The fresh stamp puts the node last among equal z values, even when its z did not change.
  keep->attachOrder_ = nextAttachOrder();
  auto at = std::upper_bound(children_.begin(), children_.end(), localZ,
                             [](int z, const NodePtr& c) { return z < c->localZ_; });
  children_.insert(at, std::move(keep));
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

std::vector<Node*> Node::sortedChildren() const {
  // children_ is kept in (local z, attach order) order by every insert.
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  if (root->kind() != NodeKind::Scene) return nullptr;
  return const_cast<Scene*>(static_cast<const Scene*>(root));
}

// ---- transform ----

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setPositionX(float x) { position_.x = x; }
void Node::setPositionY(float y) { position_.y = y; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }

void Node::setContentSize(Size s) {
  if (s == contentSize_) return;
  contentSize_ = s;
  onContentSizeChanged();
}

void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setLocalZOrder(int z) {
  // The parent must move the node within its sorted list; writing localZ_ alone would break the
  // order the binary search relies on.
  if (parent_)
    parent_->reorderChild(this, z);
  else
    localZ_ = z;
}

AffineTransform Node::nodeToParentTransform() const {
  // Scale about the anchor, rotate clockwise (y points up), then move the anchor to position.
  float cosR = 1.f, sinR = 0.f;
  if (rotation_ != 0.f) {
    const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    cosR = static_cast<float>(std::cos(rad));
    sinR = static_cast<float>(std::sin(rad));
  }
  AffineTransform t;
  t.a = cosR * scaleX_;
  t.b = -sinR * scaleX_;
  t.c = sinR * scaleY_;
  t.d = cosR * scaleY_;
  const float ax = anchor_.x * contentSize_.width;
  const float ay = anchor_.y * contentSize_.height;
  // Solves for the offset that puts the anchor on position. A 100 by 50 node, anchor 0.5, 0.5,
  // position 200, 100 and no rotation gets 150, 75; turned 90 degrees it gets 175, 150.
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  // The box is in the parent's space and covers this node's content size, not its children.
  return nodeToParentTransform().applyToRect({0.f, 0.f, contentSize_.width, contentSize_.height});
}

bool Node::isEffectivelyVisible() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_ || n->opacity_ == 0 || n->scaleX_ == 0.f || n->scaleY_ == 0.f) return false;
  }
  return true;
}

// ---- actions ----

Action* Node::runAction(ActionPtr action) {
  if (!action) return nullptr;
  // An action added to a node that is paused or not running waits until onEnter() or resume()
  // resumes the target.
  return actionManager().add(std::move(action), this, !running_ || paused_);
}

void Node::stopAllActions() { actionManager().removeAll(this); }
void Node::stopAction(Action* action) {
  if (action) actionManager().remove(action);
}
void Node::stopActionByTag(int tag) { actionManager().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actionManager().count(this); }

// ---- schedules ----

void Node::schedule(ScheduleFn fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
  scheduler().schedule(this, std::move(fn), key, interval, repeat, delay);
}

void Node::scheduleOnce(ScheduleFn fn, const std::string& key, float delay) {
  scheduler().schedule(this, std::move(fn), key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAll() { scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(this, key);
}

void Node::pause() {
  // Holds back this node's actions only; its schedules and children are not touched here.
  paused_ = true;
  actionManager().pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  // Outside a running tree only the flag changes, and onEnter() resumes the actions later.
  if (running_) actionManager().resumeTarget(this);
}

// ---- lifecycle ----

void Node::onEnter() {
  // Set before the children enter, so a child added meanwhile is entered by addChild(); the
  // running_ test below then keeps it from entering twice.
  running_ = true;
  if (!paused_) actionManager().resumeTarget(this);
  // A copy: entering children may attach or detach nodes.
  const std::vector<NodePtr> kids = children_;
  for (const auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
  // Children exit before this node stops running, the reverse of onEnter(). The copy keeps them
  // alive and the loop valid if one detaches itself.
  const std::vector<NodePtr> kids = children_;
  for (const auto& c : kids)
    if (c->parent_ == this && c->running_) c->onExit();
  running_ = false;
  actionManager().pauseTarget(this);
}

void Node::cleanup() {
  actionManager().removeAll(this);
  scheduler().unscheduleAll(this);
  Director::getInstance().getEventDispatcher().removeListenersFor(this);
  const std::vector<NodePtr> kids = children_;
  for (const auto& c : kids) c->cleanup();
}

}  // namespace engine
