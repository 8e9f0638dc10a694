// Builds the girl character: the body with its hand, finger, face and eye-back images and the
// 23 category layers, attached in the one order that every screen uses, and hands back every
// layer so the screen can dress it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/sprite.h"
#include "play/character_look.h"
#include "play/garment_rules.h"

struct CharacterLayers {
  // The body is the root: the screen places, scales and attaches it.
  std::shared_ptr<engine::Sprite> body;
  std::shared_ptr<engine::Sprite> hand;
  std::shared_ptr<engine::Sprite> finger;
  std::shared_ptr<engine::Sprite> face;
  std::shared_ptr<engine::Sprite> eyeBack;
  // Index = category; entries 0 and 12 (the backdrop, which is no layer) stay empty.
  std::array<std::shared_ptr<engine::Sprite>, kCategoryCount + 1> category{};

  // The layer of a category, or nullptr for the backdrop and for numbers out of range.
  [[nodiscard]] engine::Sprite* layer(int c) const;
};

// Builds a character showing `look`. Every layer has scale 1 at its place in the body or the
// face; an item outside the category's range shows item 0.
[[nodiscard]] CharacterLayers buildCharacter(const CharacterLook& look);

// Applies the layer changes of a garment rule or a chosen item. Changes for the backdrop are
// the screen's own (its background image) and are skipped here.
void applyLayerChanges(const CharacterLayers& character, const std::vector<LayerChange>& changes);

// The order in which buildCharacter attaches the pieces: category numbers, and the body's own
// images under the codes below. Exposed so tests and tools see the same list.
inline constexpr int kHandPiece = -1;
inline constexpr int kFingerPiece = -2;
inline constexpr int kFacePiece = -3;
inline constexpr int kEyeBackPiece = -4;
[[nodiscard]] const std::vector<int>& characterAttachOrder();
