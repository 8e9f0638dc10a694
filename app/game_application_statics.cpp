// The application object's sound switches and store-page link, which the screens call.
#include "app/game_application.h"
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "app/settings.h"
#include "engine/audio.h"
#include "engine/link_opener.h"
#include "engine/services.h"

namespace {

constexpr float kMusicOnVolume = 0.1f;
constexpr float kEffectsOnVolume = 0.7f;

}  // namespace

void GameApplication::setMusicStatus(float on) {
  isMusicOn = on != 0.f;
  NativeBridge::SetUserDefaultBool("isMusicOn", isMusicOn);
  NativeBridge::SetUserDefaultFloat("MusicSound", isMusicOn ? kMusicOnVolume : 0.f);
  MusicSound = NativeBridge::GetUserDefaultFloat("MusicSound");
  engine::services().audio().setBackgroundMusicVolume(MusicSound);
}

void GameApplication::setSoundStatus(float on) {
  isSoundOn = on != 0.f;
  NativeBridge::SetUserDefaultBool("isSoundOn", isSoundOn);
  NativeBridge::SetUserDefaultFloat("SFXSound", isSoundOn ? kEffectsOnVolume : 0.f);
  SFXSound = NativeBridge::GetUserDefaultFloat("SFXSound");
  engine::services().audio().setEffectsVolume(SFXSound);
}

void GameApplication::openStorePage() {
  const std::string& link = gameSettings().storeLink;
  if (link.empty()) return;
  engine::services().links().open(link);
}
