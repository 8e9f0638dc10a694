// Preview and submit. In single-player mode the preview plays a camera show of the look and
// raises the down panel with its submit and back buttons; in battle mode the preview submits at
// once when the look is complete and the opponent is done. Submitting replaces the screen by
// the results screen, leaving the outfit globals as the look.
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "play/play_area.h"

namespace {

using namespace engine::act;

constexpr double kSubmitAnywayLock = 1.5;
constexpr float kShowZoom = 1.7f;

// The camera show a layer plays from where it stands: in close and down, a pause, a long pan
// up the figure, and back.
engine::ActionPtr cameraShow(const engine::Node& layer, float S) {
  const engine::Vec2 at = layer.getPosition();
  return sequence({
      spawn({scaleTo(0.3, kShowZoom * S), moveTo(0.3, {at.x - 150, at.y - 300})}),
      wait(0.3),
      moveTo(2.0, {at.x - 150, at.y + 400}),
      spawn({scaleTo(0.3, S), moveTo(0.3, at)}),
  });
}

}  // namespace

void PlayArea::hidePanels(bool opponentPanelToo) {
  for (const char* panel : {"tabPanel", "tabSwitch", "itemPanel", "topPanel"}) nodes_[panel]->setVisible(false);
  if (opponentPanelToo) {
    if (engine::Node* opponent = nodes_["opponentPanel"]) opponent->setVisible(false);
  }
}

void PlayArea::showPanels(bool opponentPanelToo) {
  for (const char* panel : {"tabSwitch", "itemPanel", "tabPanel", "topPanel"}) nodes_[panel]->setVisible(true);
  if (opponentPanelToo) {
    if (engine::Node* opponent = nodes_["opponentPanel"]) opponent->setVisible(true);
  }
}

bool PlayArea::opponentDone() const {
  const engine::Node* done = nodes_["opponentDone"];
  return done && done->getScaleX() != 0.f;
}

void PlayArea::preview() {
  if (battle_) {
    previewBattle();
  } else {
    previewSinglePlayer();
  }
}

void PlayArea::previewSinglePlayer() {
  hidePanels(false);
  auto wholeFigure = [this] {
    character_.body->runAction(spawn({scaleTo(0.0, categoryZoom[0]), moveTo(0.0, categoryFocus[0])}));
  };
  wholeFigure();
  engine::Node* back = nodes_["backLayer"];
  engine::Node* characterLayer = nodes_["characterLayer"];
  back->runAction(cameraShow(*back, f_.S));
  characterLayer->runAction(sequence({
      cameraShow(*characterLayer, f_.S),
      callFunc([this, wholeFigure] {
        wholeFigure();
        nodes_["downPanel"]->runAction(moveTo(0.3, {f_.SX * 320, f_.SY * 5 - GY_}));
      }),
  }));
}

void PlayArea::previewBattle() {
  if (!lookComplete) {
    infoOpen(kNotCompletePopup);
    return;
  }
  hidePanels(true);
  if (opponentDone()) {
    submit();
  } else {
    infoOpen(kOpponentBusyPopup);
  }
}

void PlayArea::submitLook() {
  if (!lookComplete) {
    infoOpen(kNotCompletePopup);
  } else if (battle_ && !opponentDone()) {
    infoOpen(kOpponentBusyPopup);
  } else {
    submit();
  }
}

void PlayArea::downBack() {
  nodes_["downPanel"]->runAction(sequence({
      moveTo(0.3, {f_.SX * 320, f_.SY * 5 - 500 - GY_}),
      callFunc([this] { showPanels(false); }),
  }));
}

void PlayArea::submitAnyway() {
  popups_.slide(kOpponentBusyPopup).park();
  touchLock_.arm(kSubmitAnywayLock);
  submit();
}

void PlayArea::submit() {
  // The results screen is made by name; a game without one keeps the player dressing.
  engine::ScenePtr results = createScreen("WinningClass");
  if (!results) return;
  stopBell();
  engine::Director::getInstance().replaceScene(std::move(results));
}
