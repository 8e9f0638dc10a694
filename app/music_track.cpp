/*
 * Starts a looping background track, with the stop and volume steps around it chosen by the flags
 * in MusicStart.
 */
#include "app/music_track.h"

#include "app/game_globals.h"
#include "engine/services.h"

void startMusicTrack(const std::string& file, MusicStart how) {
  auto& audio = engine::services().audio();
  const auto setVolume = [&] {
    if (how.volumeAlways || isMusicOn) audio.setBackgroundMusicVolume(MusicSound);
  };
  if (how.stopLast) audio.stopBackgroundMusic();
  if (how.volumeBefore) setVolume();
  audio.playBackgroundMusic(file, true);
  // Runs even when `volumeBefore` has already set the volume.
  setVolume();
}
