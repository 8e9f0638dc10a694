// The player's profile: avatar, name, coins, battle rank with its badge and the record of both
// modes; the avatar pop-up to pick one of twelve pictures and the name edit box. The level
// screen pushes it over itself; its back button pops it again.
#pragma once

#include <array>

#include "app/button_table.h"
#include "app/game_screen.h"
#include "app/node_table.h"
#include "app/popup_slide.h"

namespace engine {
class EditBox;
}

class UserProfile : public Screen<UserProfile> {
 public:
  static constexpr const char* kClassName = "UserProfile";
  static constexpr int kAvatars = 12;
  // Characters the name may have.
  static constexpr int kNameLength = 10;

  bool init();
  // Slides the avatar pop-up in.
  void AvatarPopupOpen();
  [[nodiscard]] nlohmann::json screenFields() const override;
  [[nodiscard]] std::vector<const engine::Node*> liveButtons() const override;

 private:
  void onTouchBegan(const engine::Touch& touch) override;
  void buildScreen();
  void buildNameBox();
  void buildButtons();
  // The rank rule: shows the rank and badge and writes back what it derives.
  [[nodiscard]] int applyRank();
  void chooseAvatar(int avatar);
  // The selection marker under that avatar of the grid.
  void markAvatar(int avatar);
  void closeAvatarPopup();
  // Back to the level screen beneath.
  void leave();

  float scale_ = 1.f;  // U
  NodeSet nodes_;
  std::array<engine::Node*, kAvatars> avatars_{};
  engine::EditBox* nameBox_ = nullptr;
  PopupSlide avatarPopup_;
  ButtonTable browsing_;
  ButtonTable saveButton_;
  ButtonTable avatarButtons_;
};
