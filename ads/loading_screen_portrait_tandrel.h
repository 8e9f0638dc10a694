// The alternative entry loading screen (the launch does not use it): the shared flow with its
// own music, started once per run, an outlined number and "%" sign, a "LOADING" text that
// cycles its four frames, and buttons that sound through the effects channel.
#pragma once

#include "ads/entry_loading_screen.h"

class LodingScreen_PortraitTandrel
    : public Screen<LodingScreen_PortraitTandrel, EntryLoadingScreen> {
 public:
  static constexpr const char* kClassName = "LodingScreen_PortraitTandrel";
  static constexpr double kTextFrameSeconds = 0.2;
  bool init();

 private:
  void buildPercent() override;
  void showPercent(int percent) override;
  void hidePercent() override;
};
