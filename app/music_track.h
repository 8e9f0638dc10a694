// Starting a screen's background track. The track loops; by default the track before it stops
// first and a switched-on music channel gets its volume (a switched-off one stays as it is).
// The results screen and the main menu start theirs their own way, written as a `MusicStart`.
#pragma once

#include <string>

struct MusicStart {
  // The track playing stops first.
  bool stopLast = true;
  // The volume is set to MusicSound before the track starts as well as after.
  bool volumeBefore = false;
  // The volume is set whatever the music switch (MusicSound is 0 while it is off), not only
  // while it is on.
  bool volumeAlways = false;
};

void startMusicTrack(const std::string& file, MusicStart how = {});
