/*
 * Gives an entry loading screen its look and music, while the flow comes from the base class.
 * init() starts the music and hands over to buildEntryLoading(), and the three overrides create,
 * update and hide the progress nodes. They share nodes_ and find their entries by the names set in
 * buildPercent(), so the nodes must be built before a percentage is shown or hidden.
 */
#include "ads/loading_screen_portrait_tandrel.h"

#include <string>

#include "app/game_globals.h"
#include "app/music_track.h"
#include "app/numbered_frames.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kOutlineBlue{0, 0, 255, 255};
constexpr int kOutlineWidth = 3;

}  // namespace

bool LodingScreen_PortraitTandrel::init() {
  // Once per run, like the main menu's music, which it then stands in for.
  if (!isFirstTime) {
    // The flag starts false and turns true here, so true means the music has already been started
    // in this run.
    isFirstTime = true;
    startMusicTrack("BGMusic.mp3");
  }
  buildEntryLoading(ButtonSound::file("button_sound.mp3"));
  return true;
}

void LodingScreen_PortraitTandrel::buildPercent() {
  const EntryLoadingLayout& l = layout();
  // The number and the sign start at scale 0 and stay unseen until showPercent() gives them their
  // scale.
  buildNodes(*this, std::initializer_list<NodeRow>{
      {.name = "number", .text = "0", .font = "ARCO for OSX.otf", .fontSize = 60.f,
       .position = l.at(388.095184f, 377.667267f), .scale = 0.f},
      {.name = "sign", .text = "%", .font = "ARCO for OSX.otf", .fontSize = 60.f,
       .position = {l.kx * 450.559143f + 15.f, l.ky * 378.434845f}, .scale = 0.f},
      // "LOADING", below the bar.
      {.name = "loadingText", .image = "QRLS_L_Text_1.png", .position = l.at(387.071167f, 230.f),
       .scale = l.factors.S},
  }, nodes_);
  for (const char* name : {"number", "sign"}) {
    engine::Label* label = nodes_.label(name);
    label->setTextColor(kWhite);
    label->enableOutline(kOutlineBlue, kOutlineWidth);
  }
  nodes_["loadingText"]->runAction(engine::act::repeatForever(
      engine::act::animate(numberedFrames("QRLS_L_Text_%d.png", 1, 4, kTextFrameSeconds))));
}

void LodingScreen_PortraitTandrel::showPercent(int percent) {
  nodes_.label("number")->setString(std::to_string(percent));
  for (const char* name : {"number", "sign"}) nodes_[name]->setScale(layout().factors.S);
}

void LodingScreen_PortraitTandrel::hidePercent() {
  // This switches visibility, not scale, so a later showPercent(), which sets only text and scale,
  // does not bring them back.
  for (const char* name : {"number", "sign"}) nodes_[name]->setVisible(false);
}
