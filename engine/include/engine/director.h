// Runs scenes frame by frame: scene stack, pause, design resolution and the frame clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {

class EventDispatcher;
class Scheduler;
class ActionManager;

enum class ResolutionPolicy {
  FixedWidth,   // the whole design width is visible; the visible height follows the window
  FixedHeight,  // the whole design height is visible; the visible width follows the window
};

class Director {
 public:
  static Director& getInstance();

  // Scenes. Replace, push and pop take effect at the start of the next frame, never in the
  // middle of one; the scene that leaves gets onExit then is released.
  void runWithScene(ScenePtr scene);
  void replaceScene(ScenePtr scene);
  void pushScene(ScenePtr scene);
  void popScene();
  [[nodiscard]] Scene* getRunningScene() const;
  [[nodiscard]] ScenePtr getRunningScenePtr() const;
  [[nodiscard]] std::size_t sceneStackDepth() const;

  // Pausing stops actions and schedules; frames (and drawing) go on.
  void pause();
  void resume();
  [[nodiscard]] bool isPaused() const { return paused_; }

  // Window and design resolution. The frame size is the window in pixels.
  void setFrameSize(Size pixels);
  [[nodiscard]] Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  [[nodiscard]] Size getDesignResolutionSize() const { return designSize_; }
  [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return policy_; }
  // The visible area in design units; world origin is its bottom-left corner.
  [[nodiscard]] Size getVisibleSize() const;
  [[nodiscard]] Vec2 getVisibleOrigin() const { return {}; }
  [[nodiscard]] Size getWinSize() const { return getVisibleSize(); }
  // Pixels per design unit.
  [[nodiscard]] float getFramePixelScale() const;
  void setContentScaleFactor(float f) { contentScale_ = f; }
  [[nodiscard]] float getContentScaleFactor() const { return contentScale_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  [[nodiscard]] double getAnimationInterval() const { return interval_; }

  // The frame loop. stopAnimation() makes stepFrame a no-op until startAnimation().
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  [[nodiscard]] bool isAnimating() const { return animating_; }
  // Asks the platform to close the app (the back key on the first screen). The window loop
  // polls it after each frame; a headless run reports it and goes on.
  void end() { endRequested_ = true; }
  [[nodiscard]] bool isEndRequested() const { return endRequested_; }
  // One frame: apply a pending scene change, then (unless paused) schedules and actions.
  void stepFrame(double dt);
  // Headless: one frame of the animation interval (1/60 s).
  void stepFrame() { stepFrame(interval_); }
  [[nodiscard]] std::uint64_t frameCount() const { return frames_; }
  // Total game time advanced, in seconds.
  [[nodiscard]] double gameTime() const { return gameTime_; }

  [[nodiscard]] EventDispatcher& getEventDispatcher();
  [[nodiscard]] Scheduler& getScheduler();
  [[nodiscard]] ActionManager& getActionManager();

  // Ends every scene and clears schedules, actions and listeners. The frame size and the design
  // resolution stay: they describe the window, which a fresh process state does not change.
  void reset();

  // False once the process-wide director has been torn down at exit; nodes that outlive it
  // skip unregistering themselves.
  [[nodiscard]] static bool exists();

 private:
  Director();
  ~Director();
  void applyPendingScene();
  void enterTop();
  void exitTop(bool cleanup);
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<EventDispatcher> events_;
  std::vector<ScenePtr> stack_;
  std::vector<std::function<void()>> pending_;
  bool paused_ = false;
  bool animating_ = true;
  bool endRequested_ = false;
  Size frameSize_{640, 1136};
  Size designSize_{640, 1136};
  ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
  float contentScale_ = 1.f;
  double interval_ = 1.0 / 60.0;
  std::uint64_t frames_ = 0;
  double gameTime_ = 0.0;
};

}  // namespace engine
