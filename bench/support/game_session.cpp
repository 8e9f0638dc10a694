/*
 * Launches the game headless on the generated content and brings it to one screen for a benchmark.
 * A Stage runs its setup script through the launch's session, then checks that the running scene
 * has the wanted class and shows at least one image; the first check to fail is kept as text. Time
 * moves through the session, while the running scene is read from the shared Director.
 */
#include "bench/support/game_session.h"

#include <sstream>
#include <vector>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "script/script_runner.h"

namespace benchgame {

std::string contentDir() { return WARDROBE_ASSET_DIR; }

bool requireContent(benchmark::State& state) {
  if (engine::assetFolderProblem(contentDir()).empty()) return true;
  state.SkipWithError(("the game's content is not generated in " + contentDir()).c_str());
  return false;
}

int shownImages(engine::Scene& scene) {
  std::vector<engine::DrawItem> items;
  engine::collectDrawList(scene, items);
  int shown = 0;
  for (const engine::DrawItem& item : items) {
    if (item.op != engine::DrawItem::Op::Draw || item.node == nullptr) continue;
    // The kind is tested before the cast below, which checks nothing itself.
    if (item.node->kind() != engine::NodeKind::Sprite) continue;
    const auto& sprite = static_cast<const engine::Sprite&>(*item.node);
    if (sprite.hasImage() && engine::services().assets().exists(sprite.getFileName())) ++shown;
  }
  return shown;
}

Launch::Launch(const std::string& storePath)
    : session_(SessionOptions{.storePath = storePath, .assetDir = contentDir()}) {
  session_.launch();
}

// A scene must be running, as the pointer is dereferenced untested; the Stage constructor rules
// out null before it calls this.
engine::Scene& Launch::scene() { return *engine::Director::getInstance().getRunningScene(); }

Stage::Stage(const std::string& setupScript, const std::string& screenClass)
    : screenClass_(screenClass) {
  // launch_ is declared after folder_, so the session is destroyed before the folder that holds
  // its store.
  launch_ = std::make_unique<Launch>(folder_.file("store.sqlite"));
  std::istringstream script(setupScript);
  std::ostringstream out, err;
  ScriptRunner runner(launch_->session(), out, err);
  if (runner.run(script) != 0) {
    problem_ = "setup script failed: " + err.str();
    return;
  }
  const engine::Scene* running = engine::Director::getInstance().getRunningScene();
  if (running == nullptr) {
    problem_ = "no scene runs after the setup script";
  } else if (running->className() != screenClass) {
    problem_ = "the setup script shows " + running->className() + ", not " + screenClass;
  } else if (shownImages(scene()) == 0) {
    problem_ = screenClass + " shows no image of the content";
  }
}

bool Stage::stepFrame() {
  launch_->session().advance(engine::Director::getInstance().getAnimationInterval());
  const engine::Scene* running = engine::Director::getInstance().getRunningScene();
  // Compared after the step, so the frame that leaves the screen already returns false.
  return running != nullptr && running->className() == screenClass_;
}

}  // namespace benchgame
