/*
 * Builds the table rows for a screen's top bar as plain data; no node is created here. The bar's
 * own row and the rows that hang on it are made separately, linked only by the bar's name, so
 * TopBar::name and TopBarButtons::bar must agree.
 */
#include "app/top_bar.h"

#include "app/game_globals.h"

namespace {

constexpr const char* kFont = "FRAHV.TTF";

}  // namespace

NodeRow topBarRow(const TopBar& bar, float S) {
  return {.name = bar.name, .image = "PlayareaUpPenal.png", .parent = bar.parent,
          .position = bar.position, .scale = S};
}

std::vector<NodeRow> topBarRows(const TopBarButtons& buttons, float S, std::vector<NodeRow> between) {
  const std::string& bar = buttons.bar;
  std::vector<NodeRow> rows{
      {.name = "back", .image = buttons.backImage, .parent = bar, .position = {35, 30}, .scale = S},
      {.name = buttons.second.name, .image = buttons.second.image, .parent = bar, .position = {90, 30},
       .scale = S},
  };
  // The vector was taken by value, so its rows can be moved out.
  for (NodeRow& row : between) rows.push_back(std::move(row));
  rows.push_back({.name = kTopBarCoinPanel, .image = "Coin_Panle.png", .parent = bar, .position = {527, 30},
                  .scale = S});
  // The balance is copied into the text when the rows are made; a later change of TotalCoin does
  // not alter this row.
  rows.push_back({.name = kTopBarCoins, .text = std::to_string(TotalCoin), .font = kFont, .fontSize = 22,
                  .parent = kTopBarCoinPanel, .position = {80, 25}});
  rows.push_back({.name = kTopBarCoinAdd, .image = "Coin_PanleAddBtn.png", .parent = kTopBarCoinPanel,
                  .position = {137, 23}, .scale = S});
  return rows;
}
