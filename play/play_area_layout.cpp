// The play screen's node and button tables: every node with its image, parent, position,
// scale, z-order and starting visibility, and every button with its sound, lock, press and
// action. Positions are design units; SX, SY and S the screen's factors and GX, GY the offsets
// of the 640 x 1136 layout in the visible area. Building changes no game state.
#include <string>
#include <vector>

#include "app/button_table.h"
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
// The opponent's busy ring turns once every 4 s.
constexpr double kRingTurnSeconds = 4.0;
// Touch-lock seconds by kind of tap.
constexpr double kButtonLock = 2.0;
// The restyle button waits this long once more after its press before it closes the pop-up.
constexpr double kBusyButtonLock = 1.5;
// Covers the 0.2 s squeeze and the 2.0 s of MainPenalMove that follows: 0.5 s out, 0.5 s in and a
// 1.0 s roll.
constexpr double kTabSwitchLock = 3.0;

}  // namespace

// The five layers share one corner and one scale. The other builders name them as parents, so they
// have to be in nodes_ before those run.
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

// (320, 568) is the middle of the 640 x 1136 layout. The node stays for the life of the screen; a
// new backdrop is a new texture on it, as wearWithRules and wipeIn do.
void PlayArea::buildBackLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "bg", .image = backdropImage(0), .parent = "backLayer",
                                   .position = {SX * 320, SY * 568}, .scale = S}},
             nodes_);
}

// The body starts at the focus and zoom of entry 0, the value currentCategory holds while no
// category is chosen.
void PlayArea::buildCharacterLayer() {
  character_ = buildCharacter(newPlayScreenLook());
  character_.body->setPosition(picker_.focus(0));
  character_.body->setScale(picker_.zoom(0) * f_.S);
  character_.body->setName("body");
  character_.face->setName("face");
  // The character is built outside the node tables, so body and face are entered by hand to be
  // found by name like the other nodes.
  nodes_.put("body", character_.body.get());
  nodes_.put("face", character_.face.get());
  nodes_["characterLayer"]->addChild(character_.body);
}

// The bar is built 1000 above its place, and bringPanelsIn takes the same 1000 off again. With SY
// 1 and GY 0 it waits at y 2098 and comes to rest at 1098.
void PlayArea::buildTopLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{topBarRow({.name = "topPanel", .parent = "topLayer",
                                             .position = {SX * 320, SY * 1098 + kPanelParked}}, S)},
             nodes_);
  std::vector<NodeRow> rows = topBarRows({.bar = "topPanel", .backImage = "PlayBackBtn.png"}, S);
  // Hidden together with its child, the timer label. The positions in these rows are measured
  // inside the top panel, not on the screen.
  rows.push_back({.name = "timerPanel", .image = "Timing_Panle.png", .parent = "topPanel", .position = {370, 30},
                  .scale = S, .visible = false});
  // The text comes from the countdown's own time left, so the label agrees with it before the
  // first tick.
  rows.push_back({.name = "timerLabel", .text = BattleCountdown::timerText(countdown_.timeLeft()), .font = kFont, .fontSize = 25,
                  .parent = "timerPanel", .position = {80, 25}});
  rows.push_back({.name = "preview", .image = "Preview_Button.png", .parent = "topPanel", .position = {205, 30},
                  .scale = S});
  buildNodes(*this, rows, nodes_);
  nodes_.label(kTopBarCoins)->enableBold();
  engine::Label* timer = nodes_.label("timerLabel");
  timer->enableBold();
  timer->setTextColor({255, 255, 255, 255});
  // The countdown is given the label itself, so this has to follow the buildNodes call that
  // creates it.
  countdown_.showOn(timer);
}

// Both panels start off to the left by their parked distances. The two tab images share one
// position, as do the two titles, because one pair is shown at a time.
void PlayArea::buildThumbnailLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{
                 {.name = "tabPanel", .image = "PlayAreaThumbPenal.png", .parent = "thumbLayer",
                  .position = {SX * 0 - OutfitPicker::kTabPanelParked, SY * 690}, .scale = S},
                 {.name = "tabScrollFrame", .image = "PlayAreaScrollPenalThumb.png", .parent = "tabPanel",
                  .position = {181, 256}},
                 {.name = "tabSwitch", .image = "PlayAreaMainThumbPenal.png", .parent = "thumbLayer",
                  .position = {SX * 25 - kPanelParked, SY * 367}, .scale = S},
                 {.name = "tabImage1", .image = "PlayThumb_1.png", .parent = "tabSwitch", .position = {200, 70}, .scale = S},
                 {.name = "tabImage2", .image = "PlayThumb_2.png", .parent = "tabSwitch", .position = {200, 70}, .scale = S},
                 {.name = "tabTitle1", .image = "PlayThumbTitle_1.png", .parent = "tabSwitch", .position = {200, -25}, .scale = S},
                 {.name = "tabTitle2", .image = "PlayThumbTitle_2.png", .parent = "tabSwitch", .position = {200, -25}, .scale = S},
             },
             nodes_);
  // The tabs are built inside the scroll frame, so the frame must exist first.
  picker_.buildTabs(*nodes_["tabScrollFrame"]);
  // Pair 1 is the one shown at the start. switchTab swaps the pairs, hiding the tapped one and
  // showing the other.
  nodes_["tabImage2"]->setVisible(false);
  nodes_["tabTitle2"]->setVisible(false);
}

// The panel starts below the screen. The -GY_ takes back the GY_ that buildLayers gives the
// layer's corner, so y is counted from the bottom of the visible area.
void PlayArea::buildItemLayer() {
  const float SX = f_.SX, SY = f_.SY, S = f_.S;
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "itemPanel", .image = "PlayAreaSubPenal.png", .parent = "itemLayer",
                                   .position = {SX * 320, SY * 0 - GY_ - OutfitPicker::kItemPanelParked}, .scale = S}},
             nodes_);
  // The strips live inside the item panel and rise and drop with it.
  picker_.buildStrips(*nodes_["itemPanel"]);
}

// These nodes name no parent and belong to the screen itself, outside the offset layers, so they
// are placed with the plain ratio of view to screen size. A view 720 wide against a screen of 640
// gives vx 1.125 and a centre at x 360.
void PlayArea::buildScreenEdges() {
  const float vx = ViewResolutionSize.width / screenSize.width;
  const float vy = ViewResolutionSize.height / screenSize.height;
  // Anchored by its top edge at y 0, the strip hangs below the bottom of the screen; z 10 lifts it
  // over siblings with a lower z.
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "bottomStrip", .image = "DDBlack_Part.png", .position = {vx * 320, 0},
                                   .z = 10, .anchor = {0.5f, 1.f}}},
             nodes_);
  picker_.buildParticles(*nodes_["backLayer"]);
  // Scale 0 keeps the shade out of sight. Opening a pop-up grows it to S, and closing one shrinks
  // it back to 0.
  buildNodes(*this,
             std::vector<NodeRow>{{.name = "shade", .image = "Transprant_Image.png",
                                   .position = {vx * 320, vy * 568}, .scale = 0}},
             nodes_);
}

// Back and submit are children of the down panel, so they wait below the screen with it and come
// up when it is raised.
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

// The panel is built at scale 0, which hides its children as well. The avatar image is chosen
// here, so OppositeBattleAvatar must hold the opponent before the screen is built.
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
  // The ring is centred on the progress image, whose size is known once that node exists; hence a
  // second table. An image of 60 x 60 puts the ring at (30, 30).
  engine::Node& progress = *nodes_["opponentProgress"];
  const engine::Size size = progress.getContentSize();
  buildNodes(progress,
             std::vector<NodeRow>{{.name = "opponentRing", .image = "Opposite_Time_Progress_2.png",
                                   .parent = "opponentProgress",
                                   .position = {size.width * 0.5f, size.height * 0.5f}}},
             nodes_);
  // The turn has no end of its own and runs as long as the ring node does.
  nodes_["opponentRing"]->runAction(
      engine::act::repeatForever(engine::act::rotateBy(kRingTurnSeconds, 360.f)));
}

// The tables take node pointers now but run their actions and conditions at touch time. Layers,
// panels and pop-ups must therefore be built before this, and the nodes must stay alive while the
// router is used.
void PlayArea::buildButtonTables() {
  const float S = f_.S;
  // The usual button: it shrinks to 0.9 x S and returns to S before its action runs. It answers
  // under any condition unless the caller passes a stricter one.
  auto button = [S](engine::Node* node, std::function<void()> action, ButtonCondition counts = When::always) {
    return Button{.node = node, .sound = ButtonSound::tap(), .lock = kButtonLock,
                  .press = Press::squeezeTo(0.9f * S, 0.1, S), .action = std::move(action),
                  .counts = std::move(counts)};
  };
  // These two rest at scale 1 rather than S, so their press returns to 1. They count only when
  // opaque: the pop-up raises their opacity once it has opened and drops it to 0 after closing.
  auto busyButton = [](engine::Node* node, std::function<void()> action) {
    return Button{.node = node, .sound = ButtonSound::tap(), .lock = kBusyButtonLock,
                  .press = Press::squeezeTo(0.9f, 0.3, 1.f), .action = std::move(action),
                  .counts = When::opaque};
  };
  // Gives the router a test to call rather than a result, so the answer follows the pop-up's state
  // at the time of the touch.
  auto open = [this](PlayPopup popup) { return [this, popup] { return popups_.isOpen(popup); }; };

  router_.popup(open(PlayPopup::TakeTime)).add(button(popups_["takeTime.button"], [this] { takeTime(); }));
  // Watching asks for the more-time reward. Submitting leads to the take-time pop-up, whose own
  // button calls takeTime.
  router_.popup(open(PlayPopup::TimeUp))
      .add(button(popups_["timeUp.watch"], [this] { watchVideo(RewardPurpose::MoreTime); }))
      .add(button(popups_["timeUp.submit"], [this] { openPopup(PlayPopup::TakeTime); }));
  router_.popup(open(PlayPopup::Info)).add(button(popups_["info.close"], [this] { popups_.close(PlayPopup::Info); }));
  // The close button also has to be visible to count, unlike the watch button, which takes the
  // default condition.
  router_.popup(open(PlayPopup::MoreCoins))
      .add(button(popups_.moreCoins().watch(), [this] { watchVideo(RewardPurpose::MoreCoins); }))
      .add(button(popups_.moreCoins().close(), [this] { popups_.close(PlayPopup::MoreCoins); }, When::visible));
  router_.popup(open(PlayPopup::NotComplete))
      .add(button(popups_["notComplete.button"], [this] { popups_.close(PlayPopup::NotComplete); }));
  // Restyle closes the pop-up and returns to dressing; the other button hands the look in through
  // submitAnyway.
  router_.popup(open(PlayPopup::OpponentBusy))
      .add(busyButton(popups_["busy.restyle"],
                      [this] {
                        // A further lock, then back to dressing.
                        nodes_["bg"]->runAction(engine::act::sequence(
                            {engine::act::wait(kBusyButtonLock),
                             engine::act::callFunc([this] { popups_.close(PlayPopup::OpponentBusy); })}));
                      }))
      .add(busyButton(popups_["busy.submit"], [this] { submitAnyway(); }));

  // The tab switch images answer only while shown and while no panel is moving. The item panel
  // drops and the title squeezes at once; the image's squeeze then switches the tab.
  auto tabSwitch = [this, S](int tab) {
    // `tab` is the number on the tapped image, so it names the tab being left, not the one to
    // open.
    return Button{.node = nodes_["tabImage" + std::to_string(tab)], .sound = ButtonSound::itemTap(),
                  .atPress = [this, tab] { picker_.leaveTab(tab); }, .lock = kTabSwitchLock,
                  .press = Press::squeezeTo(0.9f * S, 0.1, S), .action = [this, tab] { picker_.switchTab(tab); },
                  .counts = [this](const engine::Node& image) {
                    // The tab panel has an action running for the whole 2.0 s of its slide and
                    // roll, and the item panel while it rises, rolls or drops. A switch begun then
                    // would set two motions on one panel.
                    return When::visible(image) &&
                           nodes_["tabPanel"]->getNumberOfRunningActions() == 0 &&
                           nodes_["itemPanel"]->getNumberOfRunningActions() == 0;
                  }};
  };
  // The buttons of the screen itself, outside any pop-up. All but the two tab images use the
  // default condition.
  router_.main()
      .add(button(nodes_["back"], [this] { openExitPopup(); }))
      .add(button(nodes_["info"], [this] { openPopup(PlayPopup::Info); }))
      .add(button(nodes_[kTopBarCoinAdd],
                  [this] {
                    // Cleared before the pop-up opens. A true left over from a locked item would
                    // make the pop-up offer that item, and the video pay it, instead of coins.
                    unlockByVideo = false;
                    openPopup(PlayPopup::MoreCoins);
                  }))
      .add(button(nodes_["preview"], [this] { preview(); }))
      .add(button(nodes_["submit"], [this] { submitLook(); }))
      .add(button(nodes_["downBack"], [this] { downBack(); }))
      .add(tabSwitch(1))
      .add(tabSwitch(2));
}
