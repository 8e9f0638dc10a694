// The title screen: the title with its glow, three girls sliding in from the sides and the large
// play button that leads to the level screen; the more-apps button, the icon ad and the sponsor
// video button; the menu music once per run; the back key asks the host whether to leave.
#pragma once

#include "app/button_table.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/scale_factors.h"

namespace engine {
class ParticleSystem;
}

class MainScreen : public Screen<MainScreen> {
 public:
  static constexpr const char* kClassName = "MainScreen";
  // Seconds the background holds the input lock after building, while the girls come in.
  static constexpr double kEntranceLock = 2.5;
  // The menu music starts this long after building (once per run).
  static constexpr float kMusicDelay = 0.5f;

  bool init();
  // The entrance animation: title, girls, then the play button and its loops.
  void viewStart();
  // Starts "CollegeMusicSoun.mp3" unless a screen of this run already did.
  void LoadBgMusic();

  [[nodiscard]] nlohmann::json screenFields() const override;
  // Play opens the level screen.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"LevelScreen"}; }
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override;

 private:
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void onBackKey() override;

  void applyEffectVolume();
  void buildMainLayer();
  void buildIconAd();
  void buildVideoButton();
  void buildButtons();
  // The last touch in the screen layer's space, kept only while the lock is free.
  void notePoint(const engine::Touch& touch);

  ScaleFactors f_;
  NodeSet nodes_;
  engine::ParticleSystem* titleGlow_ = nullptr;
  engine::ParticleSystem* playHalo_ = nullptr;
  engine::ParticleSystem* playBurst_ = nullptr;
  // The more-apps button does not end the touch: the same touch goes on to `buttons_`.
  ButtonTable moreApps_;
  ButtonTable buttons_;
  engine::Vec2 touchPoint_;
  bool iconAdShown_ = false;
  bool leaving_ = false;
};
