/*
 * Picks the scene the game opens with: the entry loading screen if the registry can create it,
 * otherwise a plain placeholder with a title on a coloured backdrop.
 */
#include "app/first_scene.h"

#include "app/game_globals.h"
#include "app/screen_registry.h"
#include "engine/label.h"

namespace {

constexpr engine::Color4B kBackdrop{244, 194, 214, 255};

}  // namespace

EntryLoadingPlaceholder::EntryLoadingPlaceholder() = default;

engine::ScenePtr EntryLoadingPlaceholder::createScene() {
  auto scene = std::make_shared<EntryLoadingPlaceholder>();
  scene->init();
  return scene;
}

bool EntryLoadingPlaceholder::init() {
  auto backdrop = engine::ColorLayer::create(kBackdrop, ViewResolutionSize.width,
                                             ViewResolutionSize.height);
  addChild(backdrop, 0, "backdrop");
  auto title = engine::Label::createWithTTF("Wardrobe Duel", "ARCO for OSX.ttf", 60.f);
  title->setTextColor({255, 255, 255, 255});
  // Sizes and positions are read once, here, so ViewResolutionSize must already be final. At 640 x
  // 1136 the title is placed at (320, 568).
  title->setPosition(ViewResolutionSize.width * 0.5f, ViewResolutionSize.height * 0.5f);
  addChild(title, 1, "title");
  return true;
}

engine::ScenePtr createFirstScene() {
  if (auto scene = createScreen(kEntryLoadingScreenClass)) return scene;
  return EntryLoadingPlaceholder::createScene();
}
