// The play screen's node tables: every node with its image, parent, position, scale, z-order
// and starting visibility. Positions are design units; SX, SY and S the screen's factors and
// GX, GY the offsets of the 640 x 1136 layout in the visible area.
#include <string>
#include <vector>

#include "app/file_name_format.h"
#include "app/full_screen_layer.h"
#include "app/game_globals.h"
#include "app/top_bar.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "play/play_area.h"

namespace {

constexpr const char* kFont = "FRAHV.TTF";
// Panels wait this far outside the screen until they are brought in.
constexpr float kParked = 1000.f;
constexpr float kParkedBelow = 800.f;
constexpr float kDownPanelParked = 500.f;
// The opponent's busy ring turns once every 4 s.
constexpr double kRingTurnSeconds = 4.0;

}  // namespace

void PlayArea::buildLayers() {
  const float S = f_.S;
  const engine::Vec2 corner{GX_, GY_};
  buildNodes(*this,
             std::vector<NodeRow>{fullScreenLayerRow("backLayer", corner, S),
                                  fullScreenLayerRow("characterLayer", corner, S),
                                  fullScreenLayerRow("topLayer", corner, S),
                                  fullScreenLayerRow("thumbLayer", corner, S),
                                  fullScreenLayerRow("itemLayer", corner, S)},
             nodes_);
}

void PlayArea::buildBackLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "bg", .image = backdropImage(0), .parent = "backLayer",
                                   .position = {SX * 320, SY * 568}, .scale = S}},
             nodes_);
}

void PlayArea::buildCharacterLayer() {
  character_ = buildCharacter(newPlayScreenLook());
  character_.body->setPosition(categoryFocus[0]);
  character_.body->setScale(categoryZoom[0] * f_.S);
  character_.body->setName("body");
  character_.face->setName("face");
  nodes_.put("body", character_.body.get());
  nodes_.put("face", character_.face.get());
  nodes_["characterLayer"]->addChild(character_.body);
}

void PlayArea::buildTopLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{topBarRow({.name = "topPanel", .parent = "topLayer",
                                             .position = {SX * 320, SY * 1098 + kParked}}, S)},
             nodes_);
  std::vector<NodeRow> rows = topBarRows({.bar = "topPanel", .backImage = "PlayBackBtn.png"}, S);
  rows.push_back({.name = "timerPanel", .image = "Timing_Panle.png", .parent = "topPanel", .position = {370, 30},
                  .scale = S, .visible = false});
  rows.push_back({.name = "timerLabel", .text = timerText(timeLeft), .font = kFont, .fontSize = 25,
                  .parent = "timerPanel", .position = {80, 25}});
  rows.push_back({.name = "preview", .image = "Preview_Button.png", .parent = "topPanel", .position = {205, 30},
                  .scale = S});
  buildNodes(*this, rows, nodes_);
  nodes_.label(kTopBarCoins)->enableBold();
  engine::Label* timer = nodes_.label("timerLabel");
  timer->enableBold();
  timer->setTextColor({255, 255, 255, 255});
}

void PlayArea::buildThumbnailLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{
                 {.name = "tabPanel", .image = "PlayAreaThumbPenal.png", .parent = "thumbLayer",
                  .position = {SX * 0 - kParked, SY * 690}, .scale = S},
                 {.name = "tabScrollFrame", .image = "PlayAreaScrollPenalThumb.png", .parent = "tabPanel",
                  .position = {181, 256}},
                 {.name = "tabSwitch", .image = "PlayAreaMainThumbPenal.png", .parent = "thumbLayer",
                  .position = {SX * 25 - kParked, SY * 367}, .scale = S},
                 {.name = "tabImage1", .image = "PlayThumb_1.png", .parent = "tabSwitch", .position = {200, 70}, .scale = S},
                 {.name = "tabImage2", .image = "PlayThumb_2.png", .parent = "tabSwitch", .position = {200, 70}, .scale = S},
                 {.name = "tabTitle1", .image = "PlayThumbTitle_1.png", .parent = "tabSwitch", .position = {200, -25}, .scale = S},
                 {.name = "tabTitle2", .image = "PlayThumbTitle_2.png", .parent = "tabSwitch", .position = {200, -25}, .scale = S},
             },
             nodes_);
  engine::Node& frame = *nodes_["tabScrollFrame"];
  tabs_[0].build(frame, OutfitTab::DressUp, S);
  tabs_[1].build(frame, OutfitTab::MakeUp, S);
  // No dress and no top chosen yet.
  DressupSetItem[kDressCategory] = kNotWorn;
  DressupSetItem[kTopCategory] = kNotWorn;
  tabs_[0].view()->setScale(S);
  nodes_["tabImage2"]->setVisible(false);
  nodes_["tabTitle2"]->setVisible(false);
}

void PlayArea::buildItemLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "itemPanel", .image = "PlayAreaSubPenal.png", .parent = "itemLayer",
                                   .position = {SX * 320, SY * 0 - GY_ - kParkedBelow}, .scale = S}},
             nodes_);
  engine::Node& panel = *nodes_["itemPanel"];
  for (int c = 1; c <= kCategoryCount; ++c) strips_[static_cast<std::size_t>(c)].build(panel, c, itemPrice, GX_);
  strip(kDressCategory).view()->setScale(S);
  strip(kDressCategory).view()->setTouchEnabled(true);
}

void PlayArea::buildScreenEdges() {
  const float vx = ViewResolutionSize.width / screenSize.width;
  const float vy = ViewResolutionSize.height / screenSize.height;
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "bottomStrip", .image = "DDBlack_Part.png", .position = {vx * 320, 0},
                                   .z = 10, .anchor = {0.5f, 1.f}}},
             nodes_);
  particles_.build(*nodes_["backLayer"], f_);
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "shade", .image = "Transprant_Image.png",
                                   .position = {vx * 320, vy * 568}, .scale = 0}},
             nodes_);
}

void PlayArea::buildDownPanel() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{
                 {.name = "downPanel", .image = "PlayareaDownPenal.png", .parent = "backLayer",
                  .position = {SX * 320, SY * 5 - kDownPanelParked}, .scale = S},
                 {.name = "downBack", .image = "DownBackBtn.png", .parent = "downPanel", .position = {275, 165}, .scale = S},
                 {.name = "submit", .image = "SubmitLookBtn.png", .parent = "downPanel", .position = {440, 218}, .scale = S},
             },
             nodes_);
}

void PlayArea::buildOpponentPanel() {
  const float SX = f_.SX, SY = f_.SY;
  buildNodes(*this,
             std::vector<NodeRow>{
                 {.name = "opponentPanel", .image = "Opposite_Penal.png", .parent = "thumbLayer",
                  .position = {GX_ + SX * 570, GY_ + SY * 975}, .scale = 0},
                 {.name = "opponentAvatar", .image = avatarImage(OppositeBattleAvatar), .parent = "opponentPanel",
                  .position = {40, 95}, .scale = 0.3f},
                 {.name = "opponentProgress", .image = "Opposite_Time_Progress_1.png", .parent = "opponentPanel",
                  .position = {39, 31}},
                 {.name = "opponentDone", .image = "Opposite_Time_Done.png", .parent = "opponentPanel",
                  .position = {39, 31}, .scale = 0},
             },
             nodes_);
  engine::Node& progress = *nodes_["opponentProgress"];
  const engine::Size size = progress.getContentSize();
  buildNodes(progress,
             std::vector<NodeRow>{{.name = "opponentRing", .image = "Opposite_Time_Progress_2.png",
                                   .parent = "opponentProgress",
                                   .position = {size.width * 0.5f, size.height * 0.5f}}},
             nodes_);
  nodes_["opponentRing"]->runAction(
      engine::act::repeatForever(engine::act::rotateBy(kRingTurnSeconds, 360.f)));
}
