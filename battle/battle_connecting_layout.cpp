// The matchmaking screen's nodes, in the order the screen builds them.
#include <memory>

#include "app/file_name_format.h"
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/scale_factors.h"
#include "battle/battle_connecting.h"
#include "battle/opponent_draw.h"
#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"

namespace {

// This font serves every label of the screen; the rows below differ in size and place, and the
// label colours are set afterwards.
constexpr const char* kFont = "FRAHV.TTF";
constexpr engine::Color4B kNameColour{141, 70, 189, 255};
constexpr engine::Color4B kStatusColour{0, 0, 0, 255};
// Entering nodes wait this far off screen before they slide in.
constexpr float kOffScreen = 1000.f;

// The reel: a view onto a tall strip of the twelve avatar pictures, 230 units apart.
constexpr engine::Size kReelView{208.f, 738.f};
// The strip is far taller than the 738-unit view, so spinning means moving the strip past it.
// Picture i has its centre at 2900 - 230 (i - 1): the first at 2900, the twelfth at 370.
constexpr float kReelHeight = 3000.f;
constexpr float kReelExtraWidth = 20.f;
constexpr float kFirstPictureY = 2900.f;
constexpr float kPictureStep = 230.f;
constexpr engine::Vec2 kReelPlace{0.f, 85.f};
constexpr int kReelZ = 20;
constexpr int kMaskZ = 2;
constexpr const char* kWindowImage = "GameAvatar_1.png";
constexpr const char* kBackdropImage = "Cunncting_Bg.png";

}  // namespace

// The "main" row comes first because the other rows name it as their parent, and the mask, the
// reel and the buttons are hung on it at the end. Nothing moves here: viewStart() later finds the
// nodes by these names, so a renamed row must be renamed there too.
void Battle_Connecting::buildLayout() {
  const ScaleFactors f = currentScaleFactors();
  const float S = f.S;
  // Player nodes start this far to the left and opponent nodes this far to the right. The slides
  // end at targets of their own: the player's avatar waits at fit(130, 575) minus this and lands
  // at fit(140, 375).
  const engine::Vec2 off{kOffScreen, 0.f};
  buildNodes(*this, {
      fullScreenLayerRow("main", {GameLayerPositionX, GameLayerPositionY}, S, 0),
      {.name = "backdrop", .image = kBackdropImage, .parent = "main", .position = f.fit(320, 568),
       .scale = S, .z = 0},
      {.name = "status panel", .image = "ConnectingPenal.png", .parent = "main",
       .position = f.fit(320, 530), .scale = S, .z = 3},
      {.name = "status", .text = "Connecting...", .font = kFont, .fontSize = 25.f,
       .parent = "status panel", .position = {290, 18}, .z = 3},
      {.name = "player avatar", .image = avatarImage(AvatarSelected), .parent = "main",
       .position = f.fit(130, 575) - off, .scale = S, .z = 3},
      {.name = "player plate", .image = "UserIdSprite.png", .parent = "main",
       .position = f.fit(130, 450) - off, .scale = S, .z = 4},
      {.name = "player name", .text = NativeBridge::GetUserDefaultString("USERNAME"), .font = kFont,
       .fontSize = 28.f, .parent = "player plate", .position = {100, 25}, .z = 3},
  }, nodes_);
  // The opponent's id is drawn before its name label is made.
  OppIdString = drawOpponentId(engine::rng());
  // The opponent's avatar wears the plain window picture until connected() swaps in the drawn one.
  buildNodes(*this, {
      {.name = "versus", .image = "LevelLinevs.png", .parent = "main", .position = f.fit(325, 375),
       .scale = S, .z = 4, .visible = false},
      {.name = "opponent avatar", .image = kWindowImage, .parent = "main",
       .position = f.fit(525, 375) + off, .scale = S, .z = 3},
      {.name = "opponent plate", .image = "UserIdSprite.png", .parent = "main",
       .position = f.fit(525, 225) + off, .scale = S, .z = 4},
      {.name = "opponent name", .text = OppIdString, .font = kFont, .fontSize = 28.f,
       .parent = "opponent plate", .position = {100, 25}, .z = 3},
  }, nodes_);
  nodes_.label("status")->setTextColor(kStatusColour);
  nodes_.label("player name")->setTextColor(kNameColour);
  nodes_.label("opponent name")->setTextColor(kNameColour);

  // The hole lies exactly where the opponent's avatar lands, fit(525, 375). At z 2 the mask covers
  // the reel holder (z 0) and stays under the avatar (z 3).
  MaskSprite(kWindowImage, f.fit(525, 375), kBackdropImage, f.fit(320, 568));
  buildReel();
  buildButtons();
}

void Battle_Connecting::MaskSprite(const std::string& stencilImage, engine::Vec2 stencilPosition,
                                   const std::string& contentImage, engine::Vec2 contentPosition) {
  if (mask_) mask_->removeFromParent();
  auto stencil = engine::Sprite::create(stencilImage);
  stencil->setPosition(stencilPosition);
  auto mask = engine::ClippingNode::create(stencil);
  // Inverted, the content is drawn outside the stencil: a second backdrop hides the reel
  // everywhere but in the hole.
  mask->setInverted(true);
  // A threshold of 0 leaves the stencil picture's transparent pixels out, so the hole follows the
  // avatar's outline and not the picture's rectangle.
  mask->setAlphaThreshold(0.f);
  auto content = engine::Sprite::create(contentImage);
  content->setPosition(contentPosition);
  mask->addChild(content);
  mask->setName("window mask");
  mask_ = mask.get();
  nodes_["main"]->addChild(mask, kMaskZ);
}

void Battle_Connecting::buildReel() {
  const ScaleFactors f = currentScaleFactors();
  // The holder only places the reel: its own picture (the window's shape, at opacity 1 of 255)
  // is never seen, so it is a box of that picture's size without the picture.
  auto holder = engine::Node::create();
  // Without a known picture size the box is empty, and the strip is then just the extra 20 units
  // wide.
  const auto windowSize = engine::services().assets().imageSize(kWindowImage);
  holder->setContentSize(windowSize.value_or(engine::Size{}));
  holder->setAnchorPoint({0.5f, 0.5f});
  holder->setPosition(f.fit(525, 225));
  // Hidden until viewStart() swaps it for the opponent's avatar at 1.0 s; connected() hides it
  // again.
  holder->setVisible(false);
  holder->setName("reel holder");
  nodes_["main"]->addChild(holder, 0);
  // The holder is not made from a row, so it is registered by hand for the lookups in the
  // timeline.
  nodes_.put("reel holder", holder.get());

  auto reel = engine::ScrollView::create(kReelView);
  reel->setDirection(engine::ScrollDirection::Vertical);
  reel->setContainerSize({holder->getContentSize().width + kReelExtraWidth, kReelHeight});
  reel->setAnchorPoint({0.f, 0.f});
  // Only the timeline moves the strip; the player cannot drag it.
  reel->setTouchEnabled(false);
  reel->setPosition(kReelPlace);
  // Starts near the top of the strip: with SY = 1 the offset is -2775, which puts the first
  // picture 125 units above the view's bottom edge. The spin runs the offset to 0, the strip's
  // lower end.
  reel->setContentOffset({0.f, -(kReelHeight - f.SY * 225.f)});
  engine::Node* strip = reel->getContainer();
  const float middle = strip->getContentSize().width * 0.5f;
  for (int i = 1; i <= kAvatarCount; ++i) {
    auto picture = engine::Sprite::create(avatarImage(i));
    picture->setPosition(middle, kFirstPictureY - kPictureStep * static_cast<float>(i - 1));
    strip->addChild(picture);
  }
  reel_ = reel.get();
  holder->addChild(reel, kReelZ);
}

// Both buttons wait 1000 units below their places until the timeline slides them up at 4.2 s.
void Battle_Connecting::buildButtons() {
  const ScaleFactors f = currentScaleFactors();
  const engine::Vec2 below{0.f, kOffScreen};
  buildNodes(*this, {
      {.name = "start", .image = "BCStartBtn.png", .parent = "main",
       .position = f.fit(328, 155) - below, .scale = f.S, .z = 4},
      {.name = "back", .image = "BCBackBtn.png", .parent = "main",
       .position = f.fit(328, 75) - below, .scale = f.S, .z = 4},
      // Hangs below the layout, filling the strip a banner squeeze leaves free.
      {.name = "bottom bar", .image = "DDBlack_Part.png",
       .position = {ViewResolutionSize.width / screenSize.width * 320.f, 0.f}, .z = 10,
       .anchor = {0.5f, 1.f}},
  }, nodes_);
}
