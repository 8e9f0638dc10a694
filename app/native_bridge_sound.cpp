// NativeBridge: muting for full-screen ads.
#include "app/game_globals.h"
#include "app/native_bridge.h"
#include "engine/services.h"

// Leaves isMusicOn and isSoundOn alone, which is how SoundOn knows which channels to bring back.
void NativeBridge::SoundOff() {
  auto& audio = engine::services().audio();
  audio.setBackgroundMusicVolume(0.f);
  audio.setEffectsVolume(0.f);
}

void NativeBridge::SoundOn() {
  auto& audio = engine::services().audio();
  // A switched-off channel is skipped and keeps its present volume.
  if (isMusicOn) audio.setBackgroundMusicVolume(MusicSound);
  if (isSoundOn) audio.setEffectsVolume(SFXSound);
}
