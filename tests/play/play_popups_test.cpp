// The numbers the play screen's infoOpen and infoClose take, as the pop-ups they name.
#include <gtest/gtest.h>

#include <optional>

#include "play/play_popups.h"

namespace {

TEST(PlayPopupNumbers, OneToSixNameThePopupsAndOtherNumbersNone) {
  const struct {
    int type;
    std::optional<PlayPopup> popup;
  } cases[] = {
      {1, PlayPopup::Info},        {2, PlayPopup::TimeUp},      {3, PlayPopup::TakeTime},
      {4, PlayPopup::MoreCoins},   {5, PlayPopup::NotComplete}, {6, PlayPopup::OpponentBusy},
      {0, std::nullopt},           {7, std::nullopt},           {-1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(playPopupOf(c.type), c.popup) << "type " << c.type;
}

}  // namespace
