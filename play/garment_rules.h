// The garment rules: the dress, the top, the jeans and the skirt (categories 1 to 4) exclude
// each other on the character. Written once, as pure functions of the outfit, for every screen
// and tool that puts an item on.
#pragma once

#include <vector>

#include "play/outfit_state.h"

// One layer to change on the character. A layer shown by a rule keeps the image it last had;
// the chosen category's layer takes the new item's image.
struct LayerChange {
  static constexpr int kKeepImage = -1;
  int category = 0;
  bool visible = true;
  int item = kKeepImage;  // >= 0: show this item's picture

  [[nodiscard]] bool operator==(const LayerChange&) const = default;
};

struct WearResult {
  OutfitState outfit;
  // In the order the play screen applies them: the rule's changes first, then the chosen layer.
  std::vector<LayerChange> layers;
};

// Whether the play screen shows the layer of garment category 1 to 4 for this outfit. The rules
// keep the layers and the flags in step: the dress layer shows exactly when the dress is worn,
// the top whenever the dress is not, and below the top the skirt when Scartbool is set, else
// the jeans layer (which may show while JinsBool is false: a top chosen over a dress brings the
// jeans layer back without wearing the jeans).
[[nodiscard]] bool garmentLayerShown(const OutfitState& outfit, int category);

// What putting any item of `category` on does to the other garments, before the category's own
// layer changes. Categories 5 to 24 have no rules: the outfit comes back unchanged.
[[nodiscard]] WearResult applyGarmentRules(const OutfitState& outfit, int category);

// Puts `item` on in `category`: the garment rules, then the category's own entry and layer.
// The caller checks isItemOf(category, item) first.
[[nodiscard]] WearResult wearItem(const OutfitState& outfit, int category, int item);
