#include "play/play_popups.h"

#include <vector>

#include "app/full_screen_layer.h"
#include "engine/node.h"

namespace {

struct Layout {
  const char* layer;
  int type;
  int z;
};

// Build order and z-orders: the opponent-busy pop-up sits at z 0, under the panels' level.
constexpr Layout kLayers[] = {
    {"infoPopup", kInfoPopup, 200},          {"coinsPopup", kMoreCoinsPopup, 200},
    {"timeUpPopup", kTimeUpPopup, 200},      {"takeTimePopup", kTakeTimePopup, 200},
    {"notCompletePopup", kNotCompletePopup, 200}, {"busyPopup", kOpponentBusyPopup, 0},
};

std::vector<NodeRow> contentRows(int type, const ScaleFactors& f) {
  const float SX = f.SX, SY = f.SY, S = f.S;
  switch (type) {
    case kInfoPopup:
      return {{.name = "info.bg", .image = "InfoPopup.png", .parent = "infoPopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "info.close", .image = "InfoCloseBtn.png", .parent = "infoPopup", .position = {SX * 320, SY * 250}, .scale = 0}};
    case kMoreCoinsPopup:
      return {};  // the kit's more-coins content
    case kTimeUpPopup:
      return {{.name = "timeUp.bg", .image = "TimeUPPopup.png", .parent = "timeUpPopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "timeUp.watch", .image = "TimeUPPopupWatchVideoBtn.png", .parent = "timeUpPopup", .position = {SX * 215, SY * 408}, .scale = 0.6f * S},
              {.name = "timeUp.submit", .image = "TimeUPPopupSubmitBtn.png", .parent = "timeUpPopup", .position = {SX * 445, SY * 408}, .scale = 0}};
    case kTakeTimePopup:
      return {{.name = "takeTime.bg", .image = "TackTimePopup.png", .parent = "takeTimePopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "takeTime.button", .image = "TackTimePopupBtn.png", .parent = "takeTimePopup", .position = {SX * 320, SY * 435}, .scale = 0}};
    case kNotCompletePopup:
      return {{.name = "notComplete.bg", .image = "DressNotComplatePopup.png", .parent = "notCompletePopup", .position = {SX * 320, SY * 568}, .scale = S},
              {.name = "notComplete.button", .image = "DressNotComplatePopupBtn.png", .parent = "notCompletePopup", .position = {SX * 320, SY * 440}, .scale = S}};
    default:
      return {{.name = "busy.bg", .image = "OpPoDP_Popup.png", .parent = "busyPopup", .position = {SX * 320, SY * 260}},
              {.name = "busy.restyle", .image = "OpPoDP_Popup_Restyle.png", .parent = "busyPopup", .position = {SX * 200, SY * 125}, .opacity = 254},
              {.name = "busy.submit", .image = "OpPoDP_Popup_Submit_Anyway.png", .parent = "busyPopup", .position = {SX * 440, SY * 125}, .opacity = 254}};
  }
}

// The more-coins buttons in the coin look and in the unlock look.
constexpr MoreCoinsPlaces kCoinsPlaces{{320, 385}, {563, 780}};
constexpr MoreCoinsPlaces kUnlockPlaces{{320, 365}, {560, 803}};

}  // namespace

void PlayPopups::build(engine::Node& screen, const ScaleFactors& f, float GX, float GY) {
  for (const Layout& l : kLayers) {
    std::vector<NodeRow> rows{fullScreenLayerRow(l.layer, {GX, GY}, 0.f, l.z)};
    for (NodeRow& row : contentRows(l.type, f)) rows.push_back(std::move(row));
    buildNodes(screen, rows, nodes_);
    if (l.type == kMoreCoinsPopup) {
      moreCoins_.build(screen, {.layer = l.layer, .coins = kCoinsPlaces, .unlock = kUnlockPlaces}, f, nodes_);
    }
    slides_[at(l.type)] =
        PopupSlide::growing(nodes_[l.layer], l.type == kOpponentBusyPopup ? 1.f : f.S);
  }
}

bool PlayPopups::anyOpen() const {
  for (int type = kInfoPopup; type <= kOpponentBusyPopup; ++type) {
    if (isOpen(type)) return true;
  }
  return false;
}

engine::Node* PlayPopups::lastButton(int type) const {
  switch (type) {
    case kInfoPopup: return nodes_["info.close"];
    case kTimeUpPopup: return nodes_["timeUp.submit"];
    case kTakeTimePopup: return nodes_["takeTime.button"];
    case kMoreCoinsPopup: return nodes_["coins.close"];
    case kNotCompletePopup: return nodes_["notComplete.button"];
    default: return nullptr;
  }
}
