// One tab of the play screen's tab panel: a vertical scroll view of the 12 category thumbnails
// of the dress-up or the make-up tab, each a frame with its picture and its done mark.
// Thumbnail 12 sits lowest; the view opens at offset (0, 0) and rolls up to thumbnail 1.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "play/outfit_catalog.h"

namespace engine {
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class TabThumbnails {
 public:
  static constexpr int kThumbnails = 12;

  // Builds the view as a child of the tab scroll frame at (0, 0), at scale 0 with touch on.
  void build(engine::Node& scrollFrame, OutfitTab tab, float S);

  [[nodiscard]] engine::ScrollView* view() const { return view_; }
  [[nodiscard]] OutfitTab tab() const { return tab_; }
  // The offset that brings thumbnail 1 into view: (0, -(content height - view height)).
  [[nodiscard]] engine::Vec2 firstThumbnailOffset() const;

  // Every thumbnail in its normal look (frame "PenalThumbColor_1.png", picture "_2").
  void showNormalLook();
  // The normal look everywhere, and the selected look (frame "PenalThumbColor_2.png",
  // picture "_1") on thumbnail n.
  void select(int n);
  void setDone(int n, bool shown);
  // The thumbnail 1 to 12 whose frame holds the tap, or 0. The tap must lie in the view's
  // rectangle; the frames are tested in the view's content coordinates.
  [[nodiscard]] int hit(engine::Vec2 world) const;

  [[nodiscard]] engine::Sprite* frame(int n) const { return frames_[at(n)]; }
  [[nodiscard]] engine::Sprite* picture(int n) const { return pictures_[at(n)]; }
  [[nodiscard]] engine::Sprite* doneMark(int n) const { return done_[at(n)]; }

 private:
  [[nodiscard]] static std::size_t at(int n) {
    return n >= 1 && n <= kThumbnails ? static_cast<std::size_t>(n) : 0;
  }
  void setLook(int n, bool selected);
  OutfitTab tab_ = OutfitTab::DressUp;
  engine::ScrollView* view_ = nullptr;
  // Index = thumbnail number; entry 0 stays empty.
  std::array<engine::Sprite*, kThumbnails + 1> frames_{};
  std::array<engine::Sprite*, kThumbnails + 1> pictures_{};
  std::array<engine::Sprite*, kThumbnails + 1> done_{};
};

// "DressupPenalThumb_%d_%d.png" or "MakeupPenalThumb_%d_%d.png": look 2 normal, 1 selected.
[[nodiscard]] std::string thumbnailPicture(OutfitTab tab, int n, int look);
