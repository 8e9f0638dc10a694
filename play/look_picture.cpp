/*
 * Replays the items as taps, then hangs the backdrop and the finished girl under one new root that
 * the caller receives.
 */
#include "play/look_picture.h"

#include "app/scale_factors.h"
#include "app/screen_fitting.h"
#include "engine/sprite.h"
#include "play/camera_table.h"
#include "play/character_builder.h"
#include "play/character_look.h"

engine::Size lookPictureWorld() { return {kDesignWidth, kDesignHeight}; }

std::shared_ptr<engine::Node> buildLookPicture(const LookItems& items, LookGround ground) {
  // The picture follows the replayed outfit, not the raw items, so a combination the rules cannot
  // make shows as what its taps lead to.
  const OutfitState outfit = dressLook(items).outfit;
  auto root = engine::Node::create();
  root->setName("look");
  const engine::Vec2 centre{kDesignWidth * 0.5f, kDesignHeight * 0.5f};
  if (ground == LookGround::Backdrop) {
    const int backdrop = outfit.item[kBackdropCategory];
    // A backdrop number outside the category falls back to item 0, the starting backdrop.
    auto bg = engine::Sprite::create(backdropImage(isItemOf(kBackdropCategory, backdrop) ? backdrop : 0));
    bg->setPosition(centre);
    bg->setName("bg");
    root->addChild(bg);
  }
  // The play screen's whole-figure view in the design, where every scale factor is 1.
  const CameraShot shot = cameraFor(0, ScaleFactors{});
  CharacterLayers girl = buildCharacter(playerResultsLook(outfit));
  girl.body->setPosition(shot.focus);
  girl.body->setScale(shot.zoom);
  girl.body->setName("body");
  root->addChild(girl.body);
  return root;
}
