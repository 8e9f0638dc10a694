// The application object the platform notifies at launch and at background and foreground.
// Its members are defined where their dependencies allow: the sound switches and the store
// link in the game base (app/game_application_statics.cpp), the banner fitting with the SDK
// glue (ads/banner_fit.cpp) and the launch sequence with the launch wiring
// (launch/game_application.cpp), which knows every screen.
#pragma once

namespace engine {
class Node;
}

class GameApplication {
 public:
  // Fits the design to the window, seeds and loads the saved state and runs the first scene.
  // The window size must be set on the director (setFrameSize) before.
  bool applicationDidFinishLaunching();
  // Stops the frame loop and silences both channels.
  void applicationDidEnterBackground();
  // Restarts the frame loop; each switched-on channel gets its volume back.
  void applicationWillEnterForeground();
  // Ends the audio player.
  ~GameApplication();

  // Called by the matchmaking, play and results screens when built: bottom-centre anchor,
  // vertical scale 1, and the cross-promotion banner hidden.
  static void GetBannerHeight(engine::Node* layer);
  // Non-zero is on. Saves the switch and the channel's volume (0.1 music, 0.7 effects, 0 when
  // off) and applies it.
  static void setMusicStatus(float on);
  static void setSoundStatus(float on);
  // Opens the game's store page (a setting); nothing when the link is not set.
  static void openStorePage();
};
