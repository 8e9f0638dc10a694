// The entry loading screen the launch runs first: the shared flow with one "%d %%" label that
// appears at the first tick; its buttons sound through the second audio player.
#pragma once

#include "ads/entry_loading_screen.h"

class Acc_LodingScreen : public Screen<Acc_LodingScreen, EntryLoadingScreen> {
 public:
  static constexpr const char* kClassName = "Acc_LodingScreen";
  bool init();

 private:
  void buildPercent() override;
  void showPercent(int percent) override;
  void hidePercent() override;
};
