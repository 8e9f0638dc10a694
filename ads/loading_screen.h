// The between-battles loading screen: shown for 4 s (ad variant) or 3 s (normal variant) after a
// battle or a single-player game, it asks the cross-promotion SDK for an interstitial, offers
// the sponsor-video and more-apps buttons and the icon ad, asks for a rating when one is due,
// and then opens the level screen.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/button_table.h"
#include "app/game_screen.h"
#include "app/node_table.h"

class LoadingScreen : public Screen<LoadingScreen> {
 public:
  static constexpr const char* kClassName = "LoadingScreen";
  static constexpr float kCheckSeconds = 1.5f;
  static constexpr const char* kCheckKey = "ChackAd";
  // The check stops, and the top banner comes back, at this tick (about 151 s on the screen).
  static constexpr int kLastCheck = 101;
  static constexpr double kFrameSeconds = 0.2;

  enum class Variant { Normal, Ad };

  bool init();
  void ChackAd();
  [[nodiscard]] Variant variant() const { return variant_; }
  // "tickCounter", "rateAsked" and "variant" ("ad" or "normal").
  [[nodiscard]] nlohmann::json screenFields() const override;
  // It ends on the level screen.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"LevelScreen"}; }
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return buttons_.liveNodes();
  }

 private:
  // The ad variant: not entered from the main menu, a network connection, and more than
  // SECOND_AFTER_AD seconds since the last full-screen ad closed (AdDisplayTime - AdCounter).
  [[nodiscard]] static Variant chooseVariant();
  void startPictureLoop();
  void addIconAd();
  void leave();
  void onTouchBegan(const engine::Touch& touch) override;

  NodeSet nodes_;
  ButtonTable buttons_;
  Variant variant_ = Variant::Normal;
  int tickCounter_ = 0;
  bool rateAsked_ = false;
  bool leaving_ = false;
};
