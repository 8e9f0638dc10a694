// The matchmaking screen of a battle: the player's avatar and name slide in, a reel of avatar
// pictures spins behind an avatar-shaped window, then a "found" opponent shows with the id and
// avatar drawn for it (left in OppIdString and OppositeBattleAvatar). Start goes on to the play
// screen, back to the level screen; the back key asks the host's quit dialog.
#pragma once

#include <string>

#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/touch_router.h"
#include "engine/geometry.h"

namespace engine {
class ClippingNode;
class ScrollView;
}  // namespace engine

class Battle_Connecting : public Screen<Battle_Connecting> {
 public:
  static constexpr const char* kClassName = "Battle_Connecting";

  bool init();
  [[nodiscard]] nlohmann::json screenFields() const override;
  // Its start button opens the play screen.
  [[nodiscard]] std::vector<std::string> scenesAhead() const override { return {"PlayArea"}; }
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override {
    return router_.liveNodes();
  }

  // A copy of `contentImage` with a hole the shape of `stencilImage`, on the main layer at z 2;
  // replaces the mask an earlier call made.
  void MaskSprite(const std::string& stencilImage, engine::Vec2 stencilPosition,
                  const std::string& contentImage, engine::Vec2 contentPosition);
  // The staged search: slide-in, versus emblem, the spinning reel, "Connected", the buttons.
  void viewStart();

  // Timeline moments, seconds after the screen is built.
  static constexpr double kEmblemAt = 0.5;
  static constexpr double kReelShownAt = 1.0;
  static constexpr double kSpinAt = 2.0;
  static constexpr double kConnectedAt = 4.0;
  static constexpr double kButtonsAt = 4.2;
  // The first touch lock, and the lock after a button.
  static constexpr double kEntryLockSeconds = 2.5;
  static constexpr double kButtonLockSeconds = 1.0;
  static constexpr int kUsedTag = 10;

 private:
  void buildLayout();
  void buildReel();
  void buildButtons();
  void connected();
  // The first acting tap tags both buttons, so only one of them ever leaves.
  void leaveFor(const std::string& screenName);
  void onTouchBegan(const engine::Touch& touch) override;
  void onBackKey() override;

  NodeSet nodes_;
  engine::ClippingNode* mask_ = nullptr;
  engine::ScrollView* reel_ = nullptr;
  TouchRouter router_;
};
