#include "engine/director.h"

#include "action_manager_impl.h"
#include "engine/host_bridge.h"
#include "engine/services.h"
#include "event_dispatcher_impl.h"
#include "scheduler_impl.h"

namespace engine {

namespace {
bool g_directorAlive = false;
}

Director& Director::getInstance() {
  static Director director;
  return director;
}

bool Director::exists() { return g_directorAlive; }

Director::Director()
    : scheduler_(std::make_unique<SchedulerImpl>()),
      actions_(std::make_unique<ActionManagerImpl>()),
      events_(std::make_unique<EventDispatcherImpl>()) {
  // Made first, these outlive the director at exit, so scenes torn down then can still use them.
  (void)services();
  (void)hostCallbacks();
  g_directorAlive = true;
}

Director::~Director() {
  reset();
  g_directorAlive = false;
  // Nodes still held elsewhere at exit no longer reach these.
  stack_.clear();
}

EventDispatcher& Director::getEventDispatcher() { return *events_; }
Scheduler& Director::getScheduler() { return *scheduler_; }
ActionManager& Director::getActionManager() { return *actions_; }

// ---- scenes ----

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

ScenePtr Director::getRunningScenePtr() const { return stack_.empty() ? nullptr : stack_.back(); }

std::size_t Director::sceneStackDepth() const { return stack_.size(); }

void Director::enterTop() {
  if (!stack_.empty() && !stack_.back()->isRunning()) stack_.back()->onEnter();
}

void Director::exitTop(bool cleanup) {
  if (stack_.empty()) return;
  const ScenePtr leaving = stack_.back();  // released when this returns, after onExit
  if (leaving->isRunning()) leaving->onExit();
  if (cleanup) {
    leaving->cleanup();
    stack_.pop_back();
  }
}

void Director::runWithScene(ScenePtr scene) {
  if (!scene) return;
  if (stack_.empty() && pending_.empty()) {
    stack_.push_back(std::move(scene));
    enterTop();
    return;
  }
  replaceScene(std::move(scene));
}

void Director::replaceScene(ScenePtr scene) {
  if (!scene) return;
  pending_.push_back([this, scene] {
    exitTop(true);
    stack_.push_back(scene);
    enterTop();
  });
}

void Director::pushScene(ScenePtr scene) {
  if (!scene) return;
  pending_.push_back([this, scene] {
    exitTop(false);
    stack_.push_back(scene);
    enterTop();
  });
}

void Director::popScene() {
  pending_.push_back([this] {
    exitTop(true);
    enterTop();
  });
}

void Director::applyPendingScene() {
  // Changes asked for while applying (a scene that replaces itself on entering) wait a frame.
  std::vector<std::function<void()>> changes;
  changes.swap(pending_);
  for (auto& change : changes) change();
}

// ---- pause and resolution ----

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::setFrameSize(Size pixels) { frameSize_ = pixels; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  designSize_ = {width, height};
  policy_ = policy;
}

Size Director::getVisibleSize() const {
  if (frameSize_.width <= 0.f || frameSize_.height <= 0.f) return designSize_;
  if (policy_ == ResolutionPolicy::FixedWidth)
    return {designSize_.width, frameSize_.height * designSize_.width / frameSize_.width};
  return {frameSize_.width * designSize_.height / frameSize_.height, designSize_.height};
}

float Director::getFramePixelScale() const {
  if (designSize_.width <= 0.f || designSize_.height <= 0.f) return 1.f;
  if (policy_ == ResolutionPolicy::FixedWidth) return frameSize_.width / designSize_.width;
  return frameSize_.height / designSize_.height;
}

// ---- frames ----

void Director::stepFrame(double dt) {
  if (!animating_) return;
  // Host callbacks run on the game thread, before the frame's own work.
  hostCallbacks().drain();
  // Values the store file refused wait in memory; each frame may give them another try.
  services().store().retryPendingWrites();
  applyPendingScene();
  ++frames_;
  gameTime_ += dt;
  if (paused_) return;
  scheduler_->update(static_cast<float>(dt));
  actions_->update(dt);
}

void Director::reset() {
  pending_.clear();
  while (!stack_.empty()) {
    const ScenePtr top = stack_.back();
    if (top->isRunning()) top->onExit();
    top->cleanup();
    stack_.pop_back();
  }
  scheduler_->clear();
  actions_->clear();
  events_->clear();
  paused_ = false;
  animating_ = true;
  endRequested_ = false;
  contentScale_ = 1.f;
  interval_ = 1.0 / 60.0;
  frames_ = 0;
  gameTime_ = 0.0;
}

}  // namespace engine
