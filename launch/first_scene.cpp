/*
 * Builds the scene a launch opens on. createFirstScene asks the screen registry for the entry
 * loading screen and falls back to the placeholder when nothing comes back. The placeholder's init
 * stacks a backdrop at z 0, a dressed girl at z 1 and two labels at z 2, all laid out from
 * ViewResolutionSize and, above the backdrop, GameLayerPositionY.
 */
#include "launch/first_scene.h"

#include <algorithm>
#include <utility>

#include "app/game_globals.h"
#include "app/node_table.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "play/character_builder.h"
#include "play/garment_rules.h"
#include "play/outfit_catalog.h"

namespace {

constexpr engine::Color4B kBackdropColour{244, 194, 214, 255};
constexpr engine::Color4B kTitleOutline{176, 48, 112, 255};
// The girl as the play screen draws her: scale 0.3433 of the body image.
constexpr float kCharacterScale = 0.3433f;
// A finished look, put on through the garment rules as a player would.
constexpr std::pair<int, int> kShowcaseLook[] = {
    {kDressCategory, 3}, {5, 2}, {6, 4}, {7, 5}, {8, 1}, {9, 3}, {10, 2}, {11, 1}, {13, 2},
    {14, 1}, {15, 2}, {16, 3}, {17, 1}, {18, 2}, {19, 1}, {20, 2}, {21, 1}, {22, 3}, {23, 1},
    {24, 2}};

// The backdrop picture scaled to cover the visible area, or the backdrop colour without it.
engine::NodePtr makeBackdrop(engine::Size view) {
  auto picture = engine::Sprite::create(backdropImage(1));
  if (!picture->hasImage()) return engine::ColorLayer::create(kBackdropColour, view.width, view.height);
  const engine::Size size = picture->getContentSize();
  // The larger ratio covers both axes: a 640x1136 picture in a 768x1024 view gives 1.2 and about
  // 0.9, so 1.2 is used and the height overflows to 1363. The image check above keeps a missing
  // picture's size out of these divisions.
  picture->setScale(std::max(view.width / size.width, view.height / size.height));
  picture->setPosition(view.width * 0.5f, view.height * 0.5f);
  return picture;
}

std::shared_ptr<engine::Sprite> makeShowcaseGirl() {
  OutfitState outfit = newPlayScreenOutfit();
  // Each result feeds the next call, so every item is judged against the outfit as the items
  // before it left it; reordering kShowcaseLook can change the look.
  for (const auto& [category, item] : kShowcaseLook) outfit = wearItem(outfit, category, item).outfit;
  CharacterLayers girl = buildCharacter(playerResultsLook(outfit));
  girl.body->setScale(kCharacterScale);
  return girl.body;
}

}  // namespace

bool EntryLoadingPlaceholder::init() {
  const engine::Size view = ViewResolutionSize;
  addChild(makeBackdrop(view), 0, "backdrop");

  auto girl = makeShowcaseGirl();
  girl->setPosition(view.width * 0.5f, GameLayerPositionY + 540.f);
  addChild(girl, 1, "girl");

  const float centre = view.width * 0.5f;
  const NodeSet labels = buildNodes(*this, {
      {.name = "title", .text = "Wardrobe Duel", .font = "ARCO for OSX.ttf", .fontSize = 64.f,
       .position = {centre, GameLayerPositionY + 1040.f}, .z = 2},
      {.name = "loading", .text = "Loading...", .font = "FRAHV.TTF", .fontSize = 32.f,
       .position = {centre, GameLayerPositionY + 80.f}, .z = 2},
  });
  engine::Label* title = labels.label("title");
  title->setTextColor({255, 255, 255, 255});
  title->enableOutline(kTitleOutline, 4);
  engine::Label* loading = labels.label("loading");
  loading->setTextColor({255, 255, 255, 255});
  loading->enableOutline(kTitleOutline, 2);
  // One pulse takes 1.2 s, 0.6 s each way. The low end is 90 rather than 0, so the text never
  // vanishes.
  loading->runAction(engine::act::repeatForever(engine::act::sequence(
      {engine::act::fadeTo(0.6, 90), engine::act::fadeTo(0.6, 255)})));
  return true;
}

nlohmann::json EntryLoadingPlaceholder::screenFields() const {
  // Looks for the node by the name init gave it, so renaming the child there would turn this to
  // false.
  return {{"girlShown", getChildByName("girl") != nullptr}};
}

engine::ScenePtr createFirstScene() {
  if (auto scene = createScreen(kEntryLoadingScreenClass)) return scene;
  return EntryLoadingPlaceholder::createScene();
}
