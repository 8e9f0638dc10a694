// The bar along the top of the level and play screens: "PlayareaUpPenal.png" with the back
// button and a second button on the left (info on the play screen, settings on the level
// screen), and on the right the coin panel with the balance and the coin-add button. Each
// screen places the bar itself and may put rows of its own between the left buttons and the
// coin panel (the level screen's profile) or after it (the play screen's timer and preview).
//
//   buildNodes(*this, {topBarRow({.parent = "main", .position = f.fit(320, 1098)}, S)}, nodes);
//   buildNodes(*this, topBarRows({.backImage = "BackBtn.png", .second = {"settings", "LS_SettingBtn.png"}}, S),
//              nodes);
#pragma once

#include <string>
#include <vector>

#include "app/node_table.h"
#include "engine/geometry.h"

struct TopBar {
  // The bar's row name and where it stands.
  std::string name = "topBar";
  std::string parent;
  engine::Vec2 position;
};

struct TopBarButtons {
  // The bar the rows hang on.
  std::string bar = "topBar";
  std::string backImage = "BackBtn.png";
  // The button beside back: its row name and picture.
  struct Second {
    std::string name = "info";
    std::string image = "InfoBtn.png";
  } second;
};

// Row names of the coin group: the panel, the balance's label and the add button.
inline constexpr const char* kTopBarCoinPanel = "coinPanel";
inline constexpr const char* kTopBarCoins = "coinLabel";
inline constexpr const char* kTopBarCoinAdd = "coinButton";

// The bar's own row, at scale S.
[[nodiscard]] NodeRow topBarRow(const TopBar& bar, float S);
// "back" and the second button, then `between`, then the coin panel showing TotalCoin and its
// add button, each at scale S.
[[nodiscard]] std::vector<NodeRow> topBarRows(const TopBarButtons& buttons, float S,
                                              std::vector<NodeRow> between = {});
