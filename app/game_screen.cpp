/*
 * Connects a screen to analytics and input: logScreen() reports the screen and, if one is named,
 * an event, while the two listen methods route touches and the Back key to the screen's own
 * handlers.
 */
#include "app/game_screen.h"

#include "engine/director.h"
#include "engine/services.h"

void GameScreen::logScreen(const std::string& screenName, const std::string& eventName) {
  auto& analytics = engine::services().analytics();
  analytics.setCurrentScreen(screenName);
  if (!eventName.empty()) analytics.logEvent(eventName);
}

void GameScreen::listenForTouches() {
  engine::TouchListener listener;
  listener.onBegan = [this](const engine::Touch& t) {
    onTouchBegan(t);
    // Answers true for every touch, whatever onTouchBegan() did with it.
    return true;
  };
  listener.onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
  listener.onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
  // The callbacks hold a bare this, so the listener must not outlive the screen it is registered
  // for.
  engine::Director::getInstance().getEventDispatcher().addTouchListener(this, std::move(listener));
}

void GameScreen::listenForBackKey() {
  engine::KeyListener listener;
  listener.onReleased = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) onBackKey();
  };
  engine::Director::getInstance().getEventDispatcher().addKeyListener(this, std::move(listener));
}
