/*
 * Builds the character as a tree of sprites by walking one list of pieces: the body is the root,
 * the face hangs under it, and a category layer joins whichever of the two its table entry names.
 * applyLayerChanges later works on the returned layers, changing pictures and visibility without a
 * rebuild.
 */
#include "play/character_builder.h"

namespace {

int shownItem(const CharacterLook& look, int category) {
  const int item = look.item[categorySlot(category)];
  return isItemOf(category, item) ? item : 0;
}

}  // namespace

const std::vector<int>& characterAttachOrder() {
  // The whole face with its make-up sits under every body layer; category 14 goes behind the
  // face image; category 10 is the front-most layer.
  static const std::vector<int> order = {
      8,  9,  24, 1,  2,  20, 3,  4,  5,  kHandPiece, 7,  6,  kFingerPiece, 11,
      kFacePiece, kEyeBackPiece, 14, 15, 17, 16, 18, 19, 13, 21, 22, 23, 10,
  };
  return order;
}

// The attach order has no 12, so that slot stays null in a built character.
engine::Sprite* CharacterLayers::layer(int c) const {
  return isCategory(c) ? category[categorySlot(c)].get() : nullptr;
}

CharacterLayers buildCharacter(const CharacterLook& look) {
  CharacterLayers ch;
  ch.body = engine::Sprite::create(kBodyImage);
  const engine::Size bodySize = ch.body->getContentSize();
  const engine::Vec2 bodyCentre{bodySize.width * 0.5f, bodySize.height * 0.5f};

  // In this list kFacePiece has to stand before kEyeBackPiece and before any category whose parent
  // is the face, because those steps dereference ch.face.
  for (int piece : characterAttachOrder()) {
    switch (piece) {
      case kHandPiece:
        ch.hand = engine::Sprite::create(kHandImage);
        ch.hand->setPosition(bodyCentre);
        ch.body->addChild(ch.hand, 1);
        break;
      case kFingerPiece:
        ch.finger = engine::Sprite::create(kFingerImage);
        ch.finger->setPosition(bodyCentre);
        ch.body->addChild(ch.finger, 1);
        break;
      case kFacePiece:
        ch.face = engine::Sprite::create(kFaceImage);
        ch.face->setPosition(kFacePosition);
        ch.body->addChild(ch.face, 0);
        break;
      case kEyeBackPiece:
        ch.eyeBack = engine::Sprite::create(kEyeBackImage);
        ch.eyeBack->setPosition(kEyeBackPosition);
        ch.face->addChild(ch.eyeBack, -1);
        break;
      default: {
        const CategoryInfo& info = categoryInfo(piece);
        auto layer = engine::Sprite::create(dressupItemImage(piece, shownItem(look, piece)));
        layer->setPosition(info.position);
        // A hidden layer gets its picture too, so a later change with kKeepImage can simply show
        // it.
        layer->setVisible(look.shown[categorySlot(piece)]);
        engine::Sprite& parent = info.parent == LayerParent::Face ? *ch.face : *ch.body;
        parent.addChild(layer, info.zOrder);
        // Moved last, as the lines above still use the pointer.
        ch.category[categorySlot(piece)] = std::move(layer);
        break;
      }
    }
  }
  return ch;
}

void applyLayerChanges(const CharacterLayers& character, const std::vector<LayerChange>& changes) {
  for (const LayerChange& change : changes) {
    engine::Sprite* layer = character.layer(change.category);
    if (layer == nullptr) continue;
    // An item out of range leaves the old picture but still takes the new visibility. Changes run
    // in list order, so the last one for a category wins.
    if (change.item != LayerChange::kKeepImage && isItemOf(change.category, change.item)) {
      layer->setTexture(dressupItemImage(change.category, change.item));
    }
    layer->setVisible(change.visible);
  }
}
