#include "tests/common/game/screen_fixture.h"

#include <algorithm>
#include <map>

#include "app/game_screen.h"
#include "app/screen_registry.h"
#include "engine/backends/scripted_host.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "script/scene_dump.h"

namespace {

class StandInScreen : public engine::Scene {
 public:
  explicit StandInScreen(std::string className) : className_(std::move(className)) {}
  [[nodiscard]] std::string className() const override { return className_; }

 private:
  std::string className_;
};

// Lives as long as the test process, not one fixture, because a registered factory can outlast the
// test that made it. Hence standInAlways() sets its count back to 0.
std::map<std::string, int>& standInsMadeByName() {
  static std::map<std::string, int> made;
  return made;
}

}  // namespace

void ScreenTest::useGameContent() { engine::services().assets().setRoot(WARDROBE_ASSET_DIR); }

void ScreenTest::standInFor(const std::string& className) {
  const std::vector<std::string> known = registeredScreens();
  // A name already registered keeps its screen, so calling this twice for one name is harmless.
  if (std::find(known.begin(), known.end(), className) != known.end()) return;
  // The factory holds its own copy of the name, since it runs after this call has returned.
  registerScreen(className, [className] { return std::make_shared<StandInScreen>(className); });
}

void ScreenTest::standInAlways(const std::string& className) {
  standInsMadeByName()[className] = 0;
  registerScreen(className, [className] {
    // Counts creations, not registrations: a scene made twice by this factory gives 2.
    ++standInsMadeByName()[className];
    return std::make_shared<StandInScreen>(className);
  });
}

int ScreenTest::standInsMade(const std::string& className) {
  // A name never counted gives 0, as the map adds a zero entry for it.
  return standInsMadeByName()[className];
}

void ScreenTest::openScreen(const std::string& className) {
  auto scene = createScreen(className);
  // Stops here for an unknown name, so the director is never handed a null scene.
  ASSERT_NE(scene, nullptr) << "no screen named " << className;
  engine::Director::getInstance().replaceScene(std::move(scene));
  stepFrame();
}

void ScreenTest::tap(engine::Vec2 world) {
  auto& input = engine::Director::getInstance().getEventDispatcher();
  input.touchBegan(world);
  input.touchEnded(world);
}

bool ScreenTest::tapImage(const std::string& image, int k) {
  engine::Scene* scene = runningScene();
  engine::Vec2 centre;
  // A missing scene or image ends here, before a touch is sent to an unset point.
  if (!scene || !findImageCentre(*scene, image, k, centre)) return false;
  tap(centre);
  return true;
}

void ScreenTest::backKey() {
  auto& input = engine::Director::getInstance().getEventDispatcher();
  input.keyPressed(engine::KeyCode::Back);
  input.keyReleased(engine::KeyCode::Back);
}

nlohmann::json ScreenTest::screenFields() {
  const auto* screen = dynamic_cast<const GameScreen*>(runningScene());
  return screen ? screen->screenFields() : nlohmann::json::object();
}

std::string ScreenTest::runningClass() {
  engine::Scene* scene = runningScene();
  return scene ? scene->className() : std::string();
}

std::vector<engine::Node*> ScreenTest::visibleImages(const std::string& image) {
  std::vector<engine::Node*> found;
  engine::Scene* scene = runningScene();
  if (!scene) return found;
  for (const NodeView& v : nodesInDrawOrder(*scene)) {
    // The kind is checked first because the cast below to Sprite is unchecked.
    if (!v.visible || v.node->kind() != engine::NodeKind::Sprite) continue;
    if (static_cast<engine::Sprite*>(v.node)->getFileName() == image) found.push_back(v.node);
  }
  // Draw order runs back to front. Matches drawn as A, B, C come back as C, B, A, so index 0 is
  // the one on top.
  std::reverse(found.begin(), found.end());
  return found;
}

std::vector<std::string> ScreenTest::visibleTexts() {
  std::vector<std::string> texts;
  engine::Scene* scene = runningScene();
  if (!scene) return texts;
  for (const NodeView& v : nodesInDrawOrder(*scene)) {
    if (v.visible && v.node->kind() == engine::NodeKind::Label)
      texts.push_back(static_cast<engine::Label*>(v.node)->getString());
  }
  return texts;
}

std::vector<std::string> ScreenTest::soundsStarted() {
  std::vector<std::string> files;
  // Taking the events empties the record, so events of other kinds are dropped here too.
  for (const auto& e : audio().takeEvents()) {
    if (e.what == "effect-start" || e.what == "music-start") files.push_back(e.file);
  }
  return files;
}

std::vector<engine::HostCallRecord> ScreenTest::hostCallsTo(const std::string& method) {
  std::vector<engine::HostCallRecord> found;
  for (const auto& c : host().calls()) {
    if (c.method == method) found.push_back(c);
  }
  return found;
}
