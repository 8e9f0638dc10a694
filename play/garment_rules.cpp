/*
 * Works on a copy of the outfit and returns it with a list of layer changes, so the caller's state
 * stays as it was until it stores the result. wearItem runs the category's rule first and then
 * adds the chosen item; a rule changes entries, flags and layers together, and they have to stay
 * in step.
 */
#include "play/garment_rules.h"

namespace {

// The change's item stays at kKeepImage, so only the visibility is touched.
void hide(WearResult& r, int category) { r.layers.push_back({category, false}); }
void show(WearResult& r, int category) { r.layers.push_back({category, true}); }
void takeOff(WearResult& r, int category) {
  r.outfit.item[static_cast<std::size_t>(category)] = kNotWorn;
}

}  // namespace

bool garmentLayerShown(const OutfitState& outfit, int category) {
  switch (category) {
    case kDressCategory: return outfit.DressBool;
    case kTopCategory: return !outfit.DressBool;
    case kJeansCategory: return !outfit.DressBool && !outfit.Scartbool;
    case kSkirtCategory: return !outfit.DressBool && outfit.Scartbool;
    default: return true;
  }
}

WearResult applyGarmentRules(const OutfitState& outfit, int category) {
  WearResult r{outfit, {}};
  OutfitState& o = r.outfit;
  switch (category) {
    case kDressCategory:
      for (int c : {kTopCategory, kJeansCategory, kSkirtCategory}) {
        hide(r, c);
        takeOff(r, c);
      }
      o.DressBool = true;
      o.TsirtBool = o.JinsBool = o.Scartbool = false;
      break;
    case kTopCategory: {
      // A top over a dress leaves the legs bare of the skirt and brings the jeans layer back,
      // but wears neither: the jeans and skirt flags stay as they were.
      const bool dressWasShown = garmentLayerShown(outfit, kDressCategory);
      hide(r, kDressCategory);
      if (dressWasShown) {
        hide(r, kSkirtCategory);
        show(r, kJeansCategory);
        takeOff(r, kDressCategory);
        takeOff(r, kSkirtCategory);
      }
      o.DressBool = false;
      o.TsirtBool = true;
      break;
    }
    case kJeansCategory:
      hide(r, kDressCategory);
      hide(r, kSkirtCategory);
      // Only the top's layer and flag change, not its entry: after a dress it is still kNotWorn,
      // and playerResultsLook then draws item 0.
      show(r, kTopCategory);
      takeOff(r, kDressCategory);
      takeOff(r, kSkirtCategory);
      o.JinsBool = true;
      o.Scartbool = false;
      o.DressBool = false;
      o.TsirtBool = true;
      break;
    case kSkirtCategory:
      hide(r, kDressCategory);
      hide(r, kJeansCategory);
      show(r, kTopCategory);
      takeOff(r, kDressCategory);
      takeOff(r, kJeansCategory);
      o.JinsBool = false;
      o.Scartbool = true;
      o.DressBool = false;
      o.TsirtBool = true;
      break;
    default:
      break;
  }
  return r;
}

WearResult wearItem(const OutfitState& outfit, int category, int item) {
  WearResult r = applyGarmentRules(outfit, category);
  r.outfit.item[static_cast<std::size_t>(category)] = item;
  r.layers.push_back({category, true, item});
  return r;
}
