// The application object's sound switches and store-page link, which the screens call.
#include "app/game_application.h"
#include "app/game_globals.h"
#include "app/saved_globals.h"
#include "app/settings.h"
#include "engine/audio.h"
#include "engine/link_opener.h"
#include "engine/services.h"

namespace {

// Both match the first-launch values of "MusicSound" and "SFXSound", so switching a channel off
// and on again returns a new install to its starting volume.
constexpr float kMusicOnVolume = 0.1f;
constexpr float kEffectsOnVolume = 0.7f;

}  // namespace

void GameApplication::setMusicStatus(float on) {
  const bool music = on != 0.f;
  // The save comes first because the volume applied next is read from the global MusicSound, not
  // from the local switch.
  writeSaved({{"isMusicOn", music}, {"MusicSound", music ? kMusicOnVolume : 0.f}});
  engine::services().audio().setBackgroundMusicVolume(MusicSound);
}

void GameApplication::setSoundStatus(float on) {
  const bool sound = on != 0.f;
  // Same order as for the music: SFXSound is read after the save.
  writeSaved({{"isSoundOn", sound}, {"SFXSound", sound ? kEffectsOnVolume : 0.f}});
  engine::services().audio().setEffectsVolume(SFXSound);
}

void GameApplication::openStorePage() {
  const std::string& link = gameSettings().storeLink;
  if (link.empty()) return;
  engine::services().links().open(link);
}
