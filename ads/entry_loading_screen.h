// The entry loading screen's flow, shared by the launch's first screen and its variant: the
// title that folds to a line and back, the bar frame sliding in, a bar that counts 0 to 100
// percent (0.6 s a percent, 0.05 s once the cross-promotion SDK has an interstitial), and at
// 100 the app-open ad, the rating decision and the main menu. Two buttons lie off screen (play:
// overlay ad and main menu; more: more apps); the back key quits the app.
//
// A screen on this flow builds it with buildEntryLoading() in its init and builds and shows the
// counter its own way through buildPercent(), showPercent() and hidePercent().
#pragma once

#include <nlohmann/json.hpp>

#include "app/button_table.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/scale_factors.h"
#include "engine/geometry.h"

namespace engine {
class ProgressBar;
}

// The layout terms, recomputed from the fitting globals when a screen is built.
struct EntryLoadingLayout {
  ScaleFactors factors;  // design size dW x dH and the screen scale s
  engine::Size win;      // the visible size
  float kx = 1.f;        // dW / 768 in portrait
  float ky = 1.f;        // dH / 1024 in portrait

  [[nodiscard]] static EntryLoadingLayout current();
  // A point of the layout, (kx x, ky y).
  [[nodiscard]] engine::Vec2 at(float x, float y) const { return {kx * x, ky * y}; }
};

class EntryLoadingScreen : public GameScreen {
 public:
  static constexpr float kSlowTickSeconds = 0.6f;
  static constexpr float kFastTickSeconds = 0.05f;
  static constexpr float kAdCheckSeconds = 1.f;
  static constexpr const char* kTickKey = "LoadingTick";
  static constexpr const char* kAdCheckKey = "LoadingAdCheck";

  [[nodiscard]] int percent() const { return percent_; }
  // "percent", and "fastLoading" once an interstitial sped the bar up.
  [[nodiscard]] nlohmann::json screenFields() const override;
  // Its bar ends on the main menu.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"MainScreen"}; }
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return buttons_.liveNodes();
  }

 protected:
  // Builds the shared nodes (background, title, bar frame, bar, play and more buttons), starts
  // the slide and the title animation, and listens for touches and the back key. The buttons
  // press with `buttonSound`.
  void buildEntryLoading(ButtonSound buttonSound);
  // Adds the counter's nodes (after the bar, before the buttons), hidden until the first tick.
  virtual void buildPercent() = 0;
  // The counter after a tick (1 to 100).
  virtual void showPercent(int percent) = 0;
  // At 100 percent.
  virtual void hidePercent() = 0;

  [[nodiscard]] const EntryLoadingLayout& layout() const { return layout_; }
  NodeSet nodes_;

 private:
  void startLoading();
  void checkInterstitial();
  void tick();
  void finishLoading();
  void openMainMenu();
  void onTouchBegan(const engine::Touch& touch) override;
  void onBackKey() override;

  EntryLoadingLayout layout_;
  engine::ProgressBar* bar_ = nullptr;
  ButtonTable buttons_;
  int percent_ = 0;
  bool fastLoading_ = false;
  // The main menu has been asked for; nothing asks twice.
  bool leaving_ = false;
};
