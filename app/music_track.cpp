#include "app/music_track.h"

#include "app/game_globals.h"
#include "engine/services.h"

void startMusicTrack(const std::string& file) {
  auto& audio = engine::services().audio();
  audio.stopBackgroundMusic();
  audio.playBackgroundMusic(file, true);
  if (isMusicOn) audio.setBackgroundMusicVolume(MusicSound);
}
