/*
 * Adds a text counter to the shared entry loading flow. The label is built at scale 0, takes its
 * real scale when the first percent is shown, and is hidden again when loading ends.
 */
#include "ads/acc_loading_screen.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/label.h"

bool Acc_LodingScreen::init() {
  buildEntryLoading(ButtonSound::secondPlayer("button_sound.mp3"));
  return true;
}

void Acc_LodingScreen::buildPercent() {
  buildNodes(*this, std::initializer_list<NodeRow>{
      {.name = "percent", .text = "0", .font = "ARCO for OSX.ttf", .fontSize = 40.f,
       .position = layout().at(388.095184f, 377.667267f), .scale = 0.f},
  }, nodes_);
  nodes_.label("percent")->setTextColor({255, 255, 255, 255});
}

void Acc_LodingScreen::showPercent(int percent) {
  char text[16];
  // The doubled %% prints one percent sign, so 7 gives "7 %". The longest value of the flow, "100
  // %", needs six bytes with its terminator.
  std::snprintf(text, sizeof text, "%d %%", percent);
  engine::Label* label = nodes_.label("percent");
  label->setScale(layout().factors.S);
  label->setString(text);
}

void Acc_LodingScreen::hidePercent() {
  engine::Label* label = nodes_.label("percent");
  label->runAction(engine::act::scaleTo(0.5, 0.f));
  label->setVisible(false);
}
