// `dump layout` names each kind of misfit on a small scene built for it: two buttons crossing,
// a button half off the screen, a girl cut by the edge, a caption wider than its plate, a
// button on a girl, a background moved short of the screen; and it counts nothing that fits,
// nothing parked wholly off the screen, no girl drawn inside a button and no button behind a
// full-screen touch catcher. Texts are measured against the screen drawn without them: a
// colour that does not stand out from its ground is lost, unless an outline of its own rings it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/button_table.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "script/layout_dump.h"
#include "tests/common/game/screen_fixture.h"

namespace {

// A layer over the running scene whose buttons the check reads.
class FixtureButtons : public engine::Layer, public LiveButtonHolder {
 public:
  std::vector<const engine::Node*> buttons;
  std::vector<const engine::Node*> liveButtons() const override { return buttons; }
};

class LayoutDumpTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    useGameContent();
    launch({720.f, 1280.f});  // 640 x 1137.8 units
    standInFor("MainScreen");
    openScreen("SplashScreen");
    scene_ = runningScene();
    auto layer = std::make_shared<FixtureButtons>();
    layer_ = layer.get();
    scene_->addChild(layer, 50);
  }
  engine::Sprite* add(const std::string& image, engine::Vec2 at, bool button,
                      engine::Node* parent = nullptr) {
    auto s = engine::Sprite::create(image);
    s->setPosition(at);
    engine::Sprite* raw = s.get();
    (parent ? parent : layer_)->addChild(s);
    if (button) layer_->buttons.push_back(raw);
    return raw;
  }
  std::set<std::string> faults(const LayoutPainter& paint = {}) {
    std::set<std::string> out;
    const nlohmann::json layout = dumpLayout(*scene_, paint);
    for (const auto& f : layout["faults"]) {
      std::string key = f["kind"].get<std::string>();
      for (const auto& w : f["what"]) key.append(" ").append(w.get<std::string>());
      out.insert(key);
    }
    return out;
  }
  engine::Scene* scene_ = nullptr;
  FixtureButtons* layer_ = nullptr;
};

TEST_F(LayoutDumpTest, NamesEachKindOfMisfitAndNothingThatFits) {
  EXPECT_EQ(faults(), std::set<std::string>{}) << "the splash fits as drawn";

  add("BackBtn.png", {100, 300}, true);       // 48 wide
  add("LS_SettingBtn.png", {130, 300}, true);  // crosses the back button
  add("ProfileBackBtn.png", {400, 300}, true);  // apart from both
  add("BCBackBtn.png", {640, 500}, true);       // half off the right edge
  add("BCStartBtn.png", {320, -500}, true);     // parked wholly below the screen
  add("LevelGirls_1.png", {0, 700}, false);     // cut by the left edge
  engine::Sprite* plate = add("LS_SettingBtn.png", {320, 900}, false);
  auto caption = engine::Label::createWithTTF("A CAPTION FAR WIDER THAN ITS PLATE", "FRAHV.TTF", 24);
  caption->setPosition(24, 24);
  plate->addChild(caption);
  add("MS_Girl_2.png", {480, 790}, false);     // her visible part x 427..548, y 567..1104
  add("BackBtn.png", {480, 650}, true);        // on her legs
  engine::Sprite* panel = add("LS_SettingBtn.png", {100, 1000}, true);
  add("LevelGirls_2.png", {20, 20}, false, panel);  // drawn inside the button: its own picture
  EXPECT_EQ(faults(), (std::set<std::string>{
                          "overlap BackBtn.png LS_SettingBtn.png",
                          "button-off-screen BCBackBtn.png",
                          "figure-cut LevelGirls_1.png",
                          "label-overflow \"A CAPTION FAR WIDER THAN ITS PLATE\" LS_SettingBtn.png",
                          "button-over-figure BackBtn.png MS_Girl_2.png",
                      }));

  // The splash's picture moved up leaves the bottom of the screen bare.
  for (const engine::NodePtr& child : scene_->getChildren()) {
    if (child->kind() != engine::NodeKind::Sprite) continue;
    if (static_cast<engine::Sprite*>(child.get())->getFileName() != "SplashScreen.png") continue;
    child->setPositionY(child->getPositionY() + 400);
  }
  EXPECT_TRUE(faults().count("background-short SplashScreen.png"));
}

TEST_F(LayoutDumpTest, ButtonsBehindAFullScreenTouchCatcherAreNotCounted) {
  add("BackBtn.png", {100, 300}, true);
  add("LS_SettingBtn.png", {130, 300}, true);
  auto front = std::make_shared<FixtureButtons>();
  FixtureButtons* popup = front.get();
  scene_->addChild(front, 60);
  auto catcher = engine::Sprite::create("exit_popup_tranperent_bg.png");
  catcher->setPosition(320, 569);
  popup->buttons.push_back(catcher.get());
  popup->addChild(catcher);
  EXPECT_EQ(faults(), std::set<std::string>{});
}

// A painter giving the whole screen one colour, as a backing under the texts would.
LayoutPainter groundOf(std::uint32_t rgb) {
  return [rgb](engine::Node&) {
    return LayoutPixels{720, 1280, std::vector<std::uint32_t>(720 * 1280, 0xff000000u | rgb)};
  };
}

TEST_F(LayoutDumpTest, TextLostOnItsGroundUnlessItsOutlineRingsIt) {
  // The screen's own texts are left out: only the caption below is measured.
  for (const engine::NodePtr& child : scene_->getChildren()) {
    if (child->kind() == engine::NodeKind::Label) child->setVisible(false);
  }
  struct Case {
    const char* what;
    engine::Color4B ink;
    engine::Color3B parentTint;
    int outline;
    engine::Color4B outlineColor;
    std::uint32_t ground;
    bool lost;
  };
  const engine::Color4B palePink{255, 200, 230, 255}, white{255, 255, 255, 255};
  const engine::Color3B untinted{255, 255, 255}, pinkTint{255, 150, 200};
  const Case cases[] = {
      {"pale pink on pink", palePink, untinted, 0, {}, 0xff9fcf, true},
      {"pale pink on deep purple", palePink, untinted, 0, {}, 0x4a1d5e, false},
      {"black on pink", {0, 0, 0, 255}, untinted, 0, {}, 0xff9fcf, false},
      {"white on rose", white, untinted, 0, {}, 0xc0507f, false},
      {"white tinted pink by its parent, on rose", white, pinkTint, 0, {}, 0xc0507f, true},
      {"pale pink ringed in dark purple, on pink", palePink, untinted, 2, {74, 29, 94, 255}, 0xff9fcf, false},
      {"pale pink ringed in pink, on pink", palePink, untinted, 2, {255, 159, 207, 255}, 0xff9fcf, true},
      {"faded white on deep purple", {255, 255, 255, 40}, untinted, 0, {}, 0x4a1d5e, true},
  };
  auto holder = std::make_shared<engine::Node>();
  layer_->addChild(holder);
  auto caption = engine::Label::createWithTTF("RANK", "FRAHV.TTF", 28);
  engine::Label* label = caption.get();
  label->setPosition(320, 600);
  holder->addChild(caption);
  for (const Case& c : cases) {
    holder->setColor(c.parentTint);
    label->setTextColor(c.ink);
    if (c.outline > 0) {
      label->enableOutline(c.outlineColor, c.outline);
    } else {
      label->disableOutline();
    }
    const auto found = faults(groundOf(c.ground));
    EXPECT_EQ(found.count("label-contrast \"RANK\""), c.lost ? 1u : 0u) << c.what;
  }
}

TEST_F(LayoutDumpTest, TheGroundIsDrawnWithoutTextsAndTheyShowAgainAfter) {
  auto caption = engine::Label::createWithTTF("RANK", "FRAHV.TTF", 28);
  engine::Label* label = caption.get();
  caption->setPosition(320, 600);
  layer_->addChild(caption);
  int painted = 0;
  const LayoutPainter paint = [&](engine::Node&) -> std::optional<LayoutPixels> {
    ++painted;
    EXPECT_FALSE(label->isVisible()) << "the text would be its own ground";
    return std::nullopt;  // a renderer that cannot draw: nothing is measured
  };
  EXPECT_EQ(faults(paint), std::set<std::string>{});
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(label->isVisible());
}

}  // namespace
