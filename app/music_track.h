// Starting a screen's background track: the track before it stops, the new one loops, and a
// switched-on music channel gets its volume (a switched-off one stays as it is).
#pragma once

#include <string>

void startMusicTrack(const std::string& file);
