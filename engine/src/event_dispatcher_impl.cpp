/*
 * Routes touches, keys and typed text. A new touch is offered to touch listeners from front to
 * back; those whose onBegan returns true become claimers, and the moves and the end or cancel of
 * that touch go to them alone. Keys go to the key listeners that may hear input, in the order
 * added, and text goes to the focused edit box. Handlers may add or remove listeners during
 * delivery, because the loops run over copies and look each id up again before calling.
 */
#include "event_dispatcher_impl.h"

#include <algorithm>
#include <unordered_map>

#include "draw_order.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/node.h"

namespace engine {

namespace {

// Whether a listener may hear input now: its node is in the running scene's tree. Listeners
// without a node always may.
bool listening(const Node* node, const Node* runningScene) {
  if (!node) return true;
  if (!node->isRunning() || !runningScene) return false;
  // A running node may still hang under a root other than the running scene, so the walk to the
  // root decides.
  const Node* root = node;
  while (root->getParent()) root = root->getParent();
  return root == runningScene;
}

}  // namespace

ListenerId EventDispatcherImpl::addTouchListener(Node* node, TouchListener listener) {
  auto e = std::make_shared<Entry>();
  // Ids start at 1 and clear() does not restart them, so an old id does not match a newer
  // listener.
  e->id = ++nextId_;
  e->node = node;
  e->isTouch = true;
  e->touch = std::move(listener);
  listeners_.push_back(e);
  return e->id;
}

ListenerId EventDispatcherImpl::addKeyListener(Node* node, KeyListener listener) {
  auto e = std::make_shared<Entry>();
  e->id = ++nextId_;
  e->node = node;
  e->key = std::move(listener);
  listeners_.push_back(e);
  return e->id;
}

void EventDispatcherImpl::removeListener(ListenerId id) {
  std::erase_if(listeners_, [id](const EntryPtr& e) { return e->id == id; });
  std::erase(claimers_, id);
}

void EventDispatcherImpl::removeListenersFor(Node* node) {
  if (!node) return;
  // Claimers hold ids only, so they are dropped while the entries still tell which node each id
  // belongs to.
  for (const auto& e : listeners_)
    if (e->node == node) std::erase(claimers_, e->id);
  std::erase_if(listeners_, [node](const EntryPtr& e) { return e->node == node; });
}

// Forgets a touch in progress without calling onCancelled, and turns input back on.
void EventDispatcherImpl::clear() {
  listeners_.clear();
  claimers_.clear();
  touchDown_ = false;
  enabled_ = true;
}

EventDispatcherImpl::EntryPtr EventDispatcherImpl::get(ListenerId id) const {
  for (const auto& e : listeners_)
    if (e->id == id) return e;
  return nullptr;
}

std::vector<EventDispatcherImpl::EntryPtr> EventDispatcherImpl::touchOrder() const {
  const Scene* scene = Director::getInstance().getRunningScene();
  std::vector<EntryPtr> out;
  for (const auto& e : listeners_)
    if (e->isTouch && listening(e->node, scene)) out.push_back(e);
  if (out.empty()) return out;
  // Rank by draw order of the whole running tree, invisible nodes included: a hidden button's
  // listener still hears touches, and its screen decides what a touch on it means.
  std::unordered_map<const Node*, std::size_t> rank;
  if (scene) {
    std::vector<Node*> order;
    collectDrawOrder(*const_cast<Scene*>(scene), order);
    // Ranks start at 1, leaving 0 for listeners without a node: with A drawn before B, B gets 2
    // and is asked first.
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i + 1;
  }
  const auto rankOf = [&](const EntryPtr& e) -> std::size_t {
    if (!e->node) return 0;  // node-less listeners sit behind everything
    auto it = rank.find(e->node);
    return it == rank.end() ? 0 : it->second;
  };
  // Front-most first; listeners of one node in the order they were added.
  std::stable_sort(out.begin(), out.end(),
                   [&](const EntryPtr& x, const EntryPtr& y) { return rankOf(x) > rankOf(y); });
  return out;
}

void EventDispatcherImpl::touchBegan(Vec2 world) {
  if (!enabled_ || touchDown_) return;  // one touch at a time
  touchDown_ = true;
  touch_ = {world, world, world};
  claimers_.clear();
  const Touch touch = touch_;
  for (const auto& e : touchOrder()) {
    if (!get(e->id) || !e->touch.onBegan) continue;  // removed by an earlier handler
    if (!e->touch.onBegan(touch)) continue;
    claimers_.push_back(e->id);
    // A swallowing claimer hides the touch from listeners behind it; those in front that claimed
    // it without swallowing keep it.
    if (e->touch.swallow) break;
  }
}

// Works on copies of the ids and the touch, since a handler may change both; a removed listener no
// longer resolves and is skipped.
void EventDispatcherImpl::forClaimers(void (*deliver)(const Entry&, const Touch&)) {
  const std::vector<ListenerId> ids = claimers_;
  const Touch touch = touch_;
  for (ListenerId id : ids)
    if (EntryPtr e = get(id)) deliver(*e, touch);
}

void EventDispatcherImpl::touchMoved(Vec2 world) {
  if (!enabled_ || !touchDown_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = world;
  forClaimers([](const Entry& e, const Touch& t) {
    if (e.touch.onMoved) e.touch.onMoved(t);
  });
}

void EventDispatcherImpl::touchEnded(Vec2 world) {
  if (!enabled_ || !touchDown_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = world;
  // Cleared before delivery, so a cancel triggered by an onEnded handler, for example through
  // setEnabled(false), returns at once instead of following the end with a cancel.
  touchDown_ = false;
  forClaimers([](const Entry& e, const Touch& t) {
    if (e.touch.onEnded) e.touch.onEnded(t);
  });
  claimers_.clear();
}

void EventDispatcherImpl::touchCancelled() {
  if (!touchDown_) return;
  touchDown_ = false;
  forClaimers([](const Entry& e, const Touch& t) {
    if (e.touch.onCancelled) e.touch.onCancelled(t);
  });
  claimers_.clear();
}

void EventDispatcherImpl::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Cancel first, so claimers hear their touch finish; once input is off, touchEnded is ignored.
  if (!on) touchCancelled();
  enabled_ = on;
}

void EventDispatcherImpl::keyPressed(KeyCode key) {
  if (!enabled_) return;
  const Scene* scene = Director::getInstance().getRunningScene();
  // A key handler may change listeners_; the copy keeps the loop valid, get() skips removed
  // listeners, and added ones wait for the next key.
  const std::vector<EntryPtr> snapshot = listeners_;
  for (const auto& e : snapshot) {
    if (e->isTouch || !e->key.onPressed || !get(e->id) || !listening(e->node, scene)) continue;
    e->key.onPressed(key);
  }
}

void EventDispatcherImpl::keyReleased(KeyCode key) {
  if (!enabled_) return;
  const Scene* scene = Director::getInstance().getRunningScene();
  const std::vector<EntryPtr> snapshot = listeners_;
  for (const auto& e : snapshot) {
    if (e->isTouch || !e->key.onReleased || !get(e->id) || !listening(e->node, scene)) continue;
    e->key.onReleased(key);
  }
}

void EventDispatcherImpl::textInput(const std::string& utf8) {
  if (!enabled_) return;
  if (EditBox* box = EditBox::focused()) box->insertText(utf8);
}

}  // namespace engine
