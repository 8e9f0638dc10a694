// The exit pop-up: asks whether to abandon the game in progress. The play screen pauses the
// engine and its sounds and adds one over itself, by name ("Exit_PopUp_Ad_View" through
// createOverlay), unless open_check says one is shown. Yes leaves for a new level screen, no
// resumes the game and leaves this pop-up inert out of sight, more games opens the SDK's page.
// Every button acts the moment its touch begins.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/button_table.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "engine/layer.h"

class Exit_PopUp_Ad_View : public engine::Layer, public LiveButtonHolder {
 public:
  static constexpr const char* kClassName = "Exit_PopUp_Ad_View";
  // Its own z over the screen that shows it.
  static constexpr int kZOrder = 100;

  // A built pop-up; nullptr if building fails.
  [[nodiscard]] static std::shared_ptr<Exit_PopUp_Ad_View> create();
  bool init();

  void Yes_touchEvent();
  void No_touchEvent();
  void More_touchEvent();
  // The backdrop's: it only takes the touch.
  void touchEvent() {}

  [[nodiscard]] bool isDismissed() const { return dismissed_; }
  [[nodiscard]] nlohmann::json fields() const;
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    if (dismissed_) return {};  // inert out of sight
    return buttons_.liveNodes();
  }

 private:
  engine::Size window_;
  float sx_ = 1.f;
  float sy_ = 1.f;
  NodeSet nodes_;
  ButtonTable buttons_;
  bool dismissed_ = false;
};

// The pop-up over an empty scene, so that `open Exit_PopUp_Ad_View` shows it on its own.
class ExitPopupScreen : public Screen<ExitPopupScreen> {
 public:
  static constexpr const char* kClassName = Exit_PopUp_Ad_View::kClassName;
  bool init();
  [[nodiscard]] nlohmann::json screenFields() const override;

 private:
  Exit_PopUp_Ad_View* popup_ = nullptr;
};
