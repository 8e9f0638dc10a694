// The shared button sounds. Both play once through the effects channel (pitch 1, pan 0,
// gain 1), so a switched-off effects channel leaves them silent.
#pragma once

// One of "BtnSound_1.mp3" to "BtnSound_4.mp3", uniformly: button presses.
void tapSound();
// One of "TapSFX1.mp3" to "TapSFX10.mp3", uniformly: item taps on the play screen.
void tapSound1();
