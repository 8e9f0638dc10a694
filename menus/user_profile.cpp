/*
 * Shows the player's name, avatar, rank and records, and lets the name and the avatar be changed.
 * buildScreen settles the rank before it lays out the avatar grid, because the rank decides which
 * avatars appear unlocked. The name box and the button tables are added afterwards, as they attach
 * to nodes made there. A touch goes to the browsing buttons or, while the avatar pop-up is open,
 * to its save button and avatars. Both kinds of change are stored as soon as they are made.
 */
#include "menus/user_profile.h"

#include <string>
#include <vector>

#include "app/file_name_format.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/saved_globals.h"
#include "app/scale_factors.h"
#include "app/tap_sound.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menus/user_profile_rank.h"

namespace {

constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kRankColour{240, 119, 221, 255};
constexpr const char* kRecordFont = "FRAHV.TTF";
constexpr float kRecordFontSize = 25.f;

// The avatar grid: three columns, four rows, numbered left to right, top to bottom.
constexpr float kGridX[] = {165.f, 310.f, 455.f};
// Three columns by four rows give 12 places. The grid loop indexes both arrays without a check, so
// kAvatars must not exceed 12 unless they grow too.
constexpr float kGridY[] = {790.f, 650.f, 510.f, 370.f};
// The selection marker sits this far below the chosen avatar's centre.
constexpr float kMarkerDrop = 40.f;
// chooseAvatar ends its press animation at this same scale, so a picked avatar returns to its
// built size.
constexpr float kAvatarScale = 0.6f;  // x U, in the pop-up

// The back button's and the edit icon's squash.
const std::vector<PressStep> kSquash = {
    {1.05f, 0.98f, 0.15}, {0.98f, 1.05f, 0.15}, {1.f, 1.f, 0.15}};

// Badge 3, for example, gives "Profile_Tag_3.png".
std::string badgeImage(int badge) { return formatFileName("Profile_Tag_%d.png", badge); }

// The single-player average score, the fraction dropped; "0" before the first game. Worked in
// 64 bits so that no stored pair of counts can overflow the division.
std::string averageText() {
  // Tested before the division, which would otherwise be by zero. A total of 1000 over 3 games
  // gives "333".
  if (SingalPlayerGamePlay == 0) return "0";
  return std::to_string(static_cast<long long>(AverageScoreCount) /
                        static_cast<long long>(SingalPlayerGamePlay));
}

}  // namespace

bool UserProfile::init() {
  logScreen("UserProfileScreen", "UserProfileScreen");
  // Set before anything is built: buildScreen and later chooseAvatar both size avatars from it.
  scale_ = currentScaleFactors().S;
  buildScreen();
  buildNameBox();
  buildButtons();
  // Needs the "bg" node from buildScreen. The second armed next keeps an early tap from reaching
  // the buttons.
  lockTouchesOn(nodes_["bg"]);
  touchLock_.arm(1.0);
  listenForTouches();
  engine::Director::getInstance().getEventDispatcher().setEnabled(true);
  // Registered, as on every screen with a key listener; the back key does nothing here.
  listenForBackKey();
  return true;
}

int UserProfile::applyRank() {
  // The clamped value counts for a player without a win. With at least one win the stored values
  // below replace it before the rank is worked out.
  AvatarTagSelected = clampedBadge(AvatarTagSelected);
  if (countBattleWin >= 1) {
    CurrentLevel = NativeBridge::GetUserDefaultInt("CurrentLevel");
    AvatarTagSelected = NativeBridge::GetUserDefaultInt("AvatarTagSelected");
  }
  const ProfileRank shown = profileRank(countBattleWin, CurrentLevel, AvatarTagSelected);
  // The result is optional, and an empty one leaves the store alone. Otherwise the one number goes
  // to both keys: a saved 4 makes the level 4 and the badge choice 4.
  if (shown.saved) {
    writeSaved({{"CurrentLevel", *shown.saved}, {"AvatarTagSelected", *shown.saved}});
  }
  // The label must already exist, so this method can only run after the first rows of buildScreen.
  // It overwrites the text the label was built with.
  nodes_.label("rank")->setString(std::to_string(shown.rank));
  return shown.badge;
}

void UserProfile::buildScreen() {
  const ScaleFactors f = currentScaleFactors();
  const float u = scale_;
  // Holds `f` by reference, which is fine only because the lambda never leaves this method.
  const auto fit = [&f](float x, float y) { return engine::Vec2{x * f.SX, y * f.SY}; };
  nodes_ = buildNodes(*this, {
      {.name = "main", .position = {GameLayerPositionX, GameLayerPositionY}, .scale = u, .z = 0},
      {.name = "bg", .image = "UserProfileBg.png", .parent = "main", .position = fit(320, 568),
       .scale = u},
      {.name = "back", .image = "ProfileBackBtn.png", .parent = "main",
       .position = {40.f * f.SX - GameLayerPositionX, GameLayerPositionY + 1100.f * f.SY},
       .scale = u},
      {.name = "avatar", .image = avatarImage(AvatarSelected), .parent = "main",
       .position = fit(321, 915), .scale = u},
      {.name = "nameField", .image = "Inbox_Text.png", .parent = "main", .position = fit(322, 730),
       .scale = u, .z = 8},
      {.name = "coins", .text = std::to_string(TotalCoin), .font = kRecordFont, .fontSize = 28.f,
       .parent = "main", .position = fit(165, 564)},
      {.name = "rank", .text = std::to_string(CurrentLevel), .font = kRecordFont, .fontSize = 30.f,
       .parent = "main", .position = fit(424, 632)},
      {.name = "badge", .image = "Profile_Tag_1.png", .parent = "main", .position = fit(360, 585),
       .scale = u},
  });
  // The edit icon is a child of the avatar and is centred on its width, so the avatar has to be
  // built before its size can be asked for.
  engine::Node* avatar = nodes_["avatar"];
  buildNodes(*this, std::vector<NodeRow>{
      {.name = "edit", .image = "Avatar_Edit.png", .parent = "avatar",
       .position = {avatar->getContentSize().width * 0.5f, 35.f}, .scale = u},
  }, nodes_);

  // Has to stand between the two builds: after the "rank" label and the badge exist, and before
  // the grid, which reads the CurrentLevel that applyRank may change. The badge's first picture is
  // just a placeholder until this line.
  nodes_.sprite("badge")->setTexture(badgeImage(applyRank()));

  const auto record = [&fit](const char* name, std::string text, float x, float y) {
    return NodeRow{.name = name, .text = std::move(text), .font = kRecordFont,
                   .fontSize = kRecordFontSize, .parent = "main", .position = fit(x, y)};
  };
  // Single-player figures go in the left column, battles in the right. The rows are kept in a
  // vector so that the same list can be walked again to colour the labels.
  const std::vector<NodeRow> records = {
      record("singleGames", std::to_string(SingalPlayerGamePlay), 141, 345),
      record("singleAverage", averageText(), 142, 265),
      record("singleCoins", std::to_string(SingalPlayerEarnCoin), 142, 175),
      record("battlesPlayed", std::to_string(MultiPlayerGamePlay), 487, 345),
      record("battlesWon", std::to_string(countBattleWin), 487, 265),
      record("battleCoins", std::to_string(MultiPlayerEarnCoin), 487, 175),
  };
  buildNodes(*this, records, nodes_);
  for (const NodeRow& row : records) nodes_.label(row.name)->setTextColor(kBlack);
  nodes_.label("coins")->setTextColor(kBlack);
  nodes_.label("rank")->setTextColor(kRankColour);

  // The avatar pop-up, parked above the screen.
  buildNodes(*this, std::vector<NodeRow>{
      {.name = "popup", .position = {GameLayerPositionX, GameLayerPositionY + 1500.f}, .scale = u,
       .z = 5},
      {.name = "dim", .image = "Transprant_Image.png", .parent = "popup", .position = fit(320, 568),
       .opacity = 0},
      {.name = "panel", .image = "Avtar_Popup.png", .parent = "popup", .position = fit(320, 559)},
  }, nodes_);
  std::vector<NodeRow> grid;
  // Avatar 5 gives column 1 and row 1, so it stands at (310, 650) before fitting. A locked avatar
  // keeps its place in the grid but shows picture 0. The opacity of 254 is one short of full on
  // purpose: these buttons count by When::opaque, and AvatarPopupOpen raises them to 255.
  for (int n = 1; n <= kAvatars; ++n) {
    const int column = (n - 1) % 3;
    const int row = (n - 1) / 3;
    grid.push_back({.name = "avatar" + std::to_string(n),
                    .image = avatarImage(avatarUnlocked(n, CurrentLevel) ? n : 0),
                    .parent = "popup", .position = fit(kGridX[column], kGridY[row]),
                    .scale = u * kAvatarScale, .opacity = 254});
  }
  grid.push_back({.name = "save", .image = "Avtar_SaveBtn.png", .parent = "popup",
                  .position = fit(310, 245), .opacity = 254});
  // Built without a place of its own; markAvatar positions or hides it a few lines down.
  grid.push_back({.name = "marker", .image = "Avtar_Selected.png", .parent = "popup"});
  buildNodes(*this, grid, nodes_);
  // Avatar n is kept at index n - 1. The array must be filled before markAvatar and buildButtons,
  // which both read it.
  for (int n = 1; n <= kAvatars; ++n) avatars_[n - 1] = nodes_["avatar" + std::to_string(n)];
  markAvatar(AvatarSelected);
  // The parked place is taken from where the layer stands now, so this must happen before anything
  // moves it.
  avatarPopup_ = PopupSlide(nodes_["popup"], nodes_["popup"]->getPosition(),
                            {GameLayerPositionX, GameLayerPositionY});

  // The anchor is the top edge and y is 0, so the band lies just below the bottom of the view.
  buildNodes(*this, std::vector<NodeRow>{
      {.name = "band", .image = "DDBlack_Part.png",
       .position = {ViewResolutionSize.width / screenSize.width * 320.f, 0.f}, .z = 10,
       .anchor = {0.5f, 1.f}},
  }, nodes_);
}

void UserProfile::buildNameBox() {
  engine::Node* field = nodes_["nameField"];
  const engine::Size size = field->getContentSize();
  auto box = engine::EditBox::create(size, "Inbox_Text.png");
  // The box is a child of the field, so half the field's size puts it in the centre.
  box->setPosition(size.width * 0.5f, size.height * 0.5f);
  box->setFont("Arial", 25.f);
  box->setFontColor(kBlack);
  box->setPlaceholder("");
  box->setMaxLength(kNameLength);
  box->setText(NativeBridge::GetUserDefaultString("USERNAME"));
  // The name field opens the keyboard; the box itself takes no touch.
  box->setTouchEnabled(false);
  // Stored as typed: no trimming, an empty name stays empty.
  box->setDelegate({.editingDidEnd = [b = box.get()] {
    // The callback is stored in the box itself and therefore refers to it by plain pointer; an
    // owning copy would have the box keep itself alive.
    NativeBridge::SetUserDefaultString("USERNAME", b->getText());
  }});
  // A plain pointer for beginEditing and screenFields. The field holds the box as its child from
  // the next line on.
  nameBox_ = box.get();
  field->addChild(box);
}

void UserProfile::buildButtons() {
  // These three answer only while the avatar pop-up is closed, because onTouchBegan picks the
  // table by that state.
  browsing_
      .add({.node = nodes_["back"], .sound = ButtonSound::file("TapSFX4.mp3"), .lock = 1.5,
            .press = Press::through(kSquash), .action = [this] { leave(); }})
      .add({.node = nodes_["edit"], .sound = ButtonSound::tap(), .lock = 1.5,
            .press = Press::through(kSquash), .action = [this] { AvatarPopupOpen(); }})
      .add({.node = nodes_["nameField"], .sound = ButtonSound::tap(), .lock = 1.5,
            .press = Press::squeeze(0.9f, 0.3), .action = [this] { nameBox_->beginEditing(); }});
  // No press animation is given here, as closeAvatarPopup plays its own squeeze on the button and
  // waits for it.
  saveButton_.add({.node = nodes_["save"], .sound = ButtonSound::tap(), .lock = 1.5,
                   .action = [this] { closeAvatarPopup(); }, .counts = When::opaque});
  for (int n = 1; n <= kAvatars; ++n) {
    // `n` is captured by value, so each row keeps its own avatar number after the loop has moved
    // on.
    avatarButtons_.add({.node = avatars_[n - 1], .sound = ButtonSound::file("TapSFX11.mp3"),
                        .action = [this, n] { chooseAvatar(n); }, .counts = When::opaque});
  }
}

void UserProfile::AvatarPopupOpen() {
  playSoundEffect("pop up Window open.mp3");
  touchLock_.arm(0.6);
  avatarPopup_.open(kPopupSlideIn, [this] {
    nodes_["dim"]->runAction(engine::act::fadeTo(0.5, 255));
    // Full opacity is what lets the avatars and the save button count as buttons. It is set in the
    // slide's callback and not lowered again on closing; after that the isOpen() test in
    // onTouchBegan keeps them from answering.
    for (engine::Node* avatar : avatars_) avatar->setOpacity(255);
    nodes_["save"]->setOpacity(255);
  });
}

void UserProfile::closeAvatarPopup() {
  // The fade starts at the press, while the slide out waits in the callback for the button's
  // squeeze to finish. Nothing is saved here, since chooseAvatar has already done that.
  nodes_["dim"]->runAction(engine::act::fadeTo(0.6, 0));
  pressButton(*nodes_["save"], Press::squeezeTo(0.8f, 0.3).steps, [this] {
    playSoundEffect("pop up Window close.mp3");
    avatarPopup_.close(kPopupSlideOut);
  });
}

void UserProfile::chooseAvatar(int avatar) {
  // Takes numbers from 1 to kAvatars without a check; the button rows supply no others.
  engine::Node* picked = avatars_[avatar - 1];
  // Shrinks to 0.5 of the screen scale and comes back to 0.6, each in 0.3 seconds. The empty
  // callback means that nothing waits for it: the marker and the store change at once.
  pressButton(*picked, Press::through({{scale_ * 0.5f, scale_ * 0.5f, 0.3},
                                       {scale_ * kAvatarScale, scale_ * kAvatarScale, 0.3}})
                           .steps, {});
  markAvatar(avatar);
  // Comes before the picture is changed, because the next line reads AvatarSelected and not the
  // parameter.
  writeSaved({{"AvatarSelected", avatar}});
  nodes_.sprite("avatar")->setTexture(avatarImage(AvatarSelected));
}

void UserProfile::markAvatar(int avatar) {
  engine::Node* marker = nodes_["marker"];
  // A stored choice outside the grid (a damaged store) has no avatar to mark.
  const bool inGrid = avatar >= 1 && avatar <= kAvatars;
  // Set on each call, so a marker hidden for a bad number shows again with the next valid choice.
  marker->setVisible(inGrid);
  if (!inGrid) return;
  // The drop is not fitted to the screen. For avatar 5 at a fit of 1, y goes from 650 to 610.
  marker->setPosition(avatars_[avatar - 1]->getPosition() - engine::Vec2{0.f, kMarkerDrop});
}

void UserProfile::leave() {
  auto& director = engine::Director::getInstance();
  // A depth above 1 means another scene waits beneath, and popping returns to it as it was left,
  // without building a new one.
  if (director.sceneStackDepth() > 1) {
    director.popScene();
    return;
  }
  // Opened on its own (from the driver), there is no level screen beneath to uncover.
  if (auto level = createScreen("LevelScreen")) director.replaceScene(std::move(level));
}

void UserProfile::onTouchBegan(const engine::Touch& touch) {
  if (touchLock_.isLocked()) return;
  // The two states exclude each other: with the pop-up open the buttons behind it are never asked,
  // even where they can be seen around it.
  if (!avatarPopup_.isOpen()) {
    browsing_.dispatch(touch.location, touchLock_);
    return;
  }
  // The save button and then, on the same touch, the avatars.
  if (const Button* save = saveButton_.hit(touch.location)) pressTableButton(*save, touchLock_);
  // The lock is tested once, at the top, so a lock armed by the save button does not keep this
  // second test from running.
  if (const Button* avatar = avatarButtons_.hit(touch.location)) {
    pressTableButton(*avatar, touchLock_);
  }
}

nlohmann::json UserProfile::screenFields() const {
  return {{"avatarPopupOpen", avatarPopup_.isOpen()},
          {"editingName", nameBox_ != nullptr && nameBox_->isEditing()},
          {"rank", nodes_.label("rank")->getString()},
          {"badge", nodes_.sprite("badge")->getFileName()}};
}

std::vector<const engine::Node*> UserProfile::liveButtons() const {
  // Follows the same choice as onTouchBegan, so the list names the buttons a touch could reach in
  // the present state. The two must be changed together.
  if (!avatarPopup_.isOpen()) return browsing_.liveNodes();
  std::vector<const engine::Node*> out = saveButton_.liveNodes();
  avatarButtons_.appendLiveNodes(out);
  return out;
}
